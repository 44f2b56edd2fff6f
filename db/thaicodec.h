#pragma once
// Thai Windows text (code page 874): the old checksum's bytes and chat-line files of older PCs.
#include <QTextCodec>

namespace db {

// The code-page-874 codec under either of its names; nullptr when this Qt has neither.
inline QTextCodec* thaiCodec()
{
    QTextCodec* codec = QTextCodec::codecForName("windows-874");
    return codec ? codec : QTextCodec::codecForName("TIS-620");
}

} // namespace db
