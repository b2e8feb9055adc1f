#include "store/folderdateform.h"

#include "common/datetext.h"
#include "common/tocsinerror.h"
#include "store/dateforminference.h"
#include "store/itemreader.h"
#include "store/messagefiletext.h"
#include "store/messagestore.h"
#include "store/workfiles.h"
#include "system/nativefolder.h"

bool FolderDateForm::readDateFormFile() const
{
    if (!MessageStore::FileExists(m_workFiles.dateFormPath()))
        return false;
    try {
        ItemReader reader(MessageStore::readTextFile(m_workFiles.dateFormPath(), 1024));
        const QString locale = reader.next();
        const DateForm form(locale, reader.next());
        // A form whose dates would not read back (damaged, or written by another Qt) is no form.
        if (!form.readsBack())
            return false;
        m_remembered = form;
        m_written = true;
        m_looked = true;
        return true;
    } catch (const TocsinError&) {
        return false;
    }
}

std::optional<DateForm> FolderDateForm::remembered() const
{
    // Looked for once: every message read asks, and only Tocsin, running once on the folder, writes the file.
    if (m_looked)
        return m_remembered;
    // What the files tell is remembered with the first save: reading writes nothing.
    if (!readDateFormFile()) {
        m_remembered = inferDateForm();
        m_looked = true;
    }
    return m_remembered;
}

std::optional<DateForm> FolderDateForm::inferDateForm() const
{
    DateFormInference inference(DateText::currentForm());
    for (const QString& name : NativeFolder::listMessageFiles(m_folder.path()).names) {
        MessageRecord record;
        try {
            if (!MessageFileText::readRecords(MessageStore::readTextFile(m_folder.filePath(name)), record))
                continue;
        } catch (const TocsinError&) {
            // Only what a file holds whole tells anything.
            continue;
        }
        inference.weigh(record.MsgDate, record.MsgDaysPrior, record.MsgPriorDate);
    }
    return inference.decided();
}

void FolderDateForm::remember(const DateForm& form)
{
    if (m_written)
        return;
    // Kept for the run whether or not it can be written, so that the run writes every file one way.
    m_remembered = form;
    m_written = true;
    const QByteArray record = (ItemReader::quote(form.localeCode()) + QLatin1Char(',') +
                               ItemReader::quote(form.format()) + QStringLiteral("\r\n"))
                                  .toLocal8Bit();
    m_workFiles.writeWhole(m_workFiles.dateFormPath(), record);
}

std::optional<DateFormInference> FolderDateForm::scanInference() const
{
    if (m_looked || readDateFormFile())
        return std::nullopt;
    return DateFormInference(DateText::currentForm());
}

void FolderDateForm::takeDecided(const DateFormInference& inference)
{
    // Every file has been weighed: what they decide is what a read of the whole folder would have found.
    if (m_looked)
        return;
    m_remembered = inference.decided();
    m_looked = true;
}
