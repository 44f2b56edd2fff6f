#pragma once
// Chat text: the memos' line count and the text files of chat lines, read as UTF-8 when the bytes are valid UTF-8
// (a byte-order mark dropped), else as Thai Windows text (code page 874); written as UTF-8.
#include <QString>
#include <QStringList>
#include <optional>

class QPlainTextEdit;

namespace entry {

// The file's text; nullopt with error set when it cannot be read.
std::optional<QString> readTextFile(const QString& path, QString* error);

// The lines of a memo, a last empty line not counted.
int memoLineCount(const QPlainTextEdit* memo);

// "SaveTxt": the memo's text into a .txt file the clerk chooses; a failure is shown. Cancelled: nothing.
void saveMemoAs(const QPlainTextEdit* memo);

// A list for a message box: the first `most` items, one a line, "..." after them when there are more.
QString listed(const QStringList& items, int most);

} // namespace entry
