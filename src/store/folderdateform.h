#pragma once

#include "common/dateform.h"
#include "common/programfolder.h"
#include "store/dateforminference.h"

#include <optional>

class WorkFiles;

/** The date form the folder's message files are written in: remembered in its work file from the first save on,
    and until then told by the files themselves. */
class FolderDateForm final
{
public:
    FolderDateForm(const ProgramFolder& folder, const WorkFiles& workFiles) : m_folder(folder), m_workFiles(workFiles)
    {
    }

    /** As remembered, where that form reads its dates back, or else as the files themselves tell, remembered with
        the first save; nothing where neither decides, until the first is written. */
    std::optional<DateForm> remembered() const;
    /** Remembers the form of the first message file written; later ones keep it. A form that cannot be written
        is reported and kept for the run. */
    void remember(const DateForm& form);

    /** Whether the form has been looked for: from then on it is known for the run. */
    bool known() const { return m_looked; }
    /** Where the folder remembers no form, an inference for a scan's reads to feed, so that its files tell the
        form without a read of their own; nothing where the form is known. */
    std::optional<DateFormInference> scanInference() const;
    /** Takes what every file of the folder, weighed by a scan, decides, unless the form is known by now. */
    void takeDecided(const DateFormInference& inference);

private:
    /** Takes the form the folder's file remembers, where that form reads its dates back; returns whether it did. */
    bool readDateFormFile() const;
    /** The form the folder's message files tell, where they decide one. */
    std::optional<DateForm> inferDateForm() const;

    const ProgramFolder& m_folder;
    const WorkFiles& m_workFiles;
    /** Once written, the remembered form never changes. */
    mutable std::optional<DateForm> m_remembered;
    mutable bool m_looked = false;
    /** Whether the file holds the form, or its write was tried and reported. */
    mutable bool m_written = false;
};
