#pragma once

#include <QPlainTextEdit>

/**
 * A text box of several lines that takes no more than a number of characters from the user, counted as the
 * message file holds them: a line break as CR LF, two. Typing, pasting and dropping alike take what fits;
 * a text that the program puts in stays whole.
 */
class LimitedTextEdit final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit LimitedTextEdit(QWidget* parent = nullptr);

    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }
    /** The length of a plain text as the limit counts it. */
    static qsizetype storedLength(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    /** Runs an edit of the user's and takes back what it put in beyond the limit. */
    template <typename Edit> void limited(Edit edit);
    void noteChange(int position, int removed, int added);

    int m_maxLength = 32767;
    bool m_userEdit = false;
    int m_insertedFrom = -1;
    int m_insertedTo = -1;
};
