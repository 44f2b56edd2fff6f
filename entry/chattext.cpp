#include "entry/chattext.h"

#include "db/thaicodec.h"
#include "platform/platform.h"
#include "shell/appstate.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>

namespace entry {

namespace {

// False with error set when the file cannot be written whole.
bool writeTextFile(const QString& path, const QString& text, QString* error)
{
    // Written beside and moved into place, so a failure leaves the old file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = f.errorString();
        return false;
    }
    f.write(text.toUtf8());
    if (!f.commit()) {
        *error = f.errorString();
        return false;
    }
    return true;
}

// path with ".txt" added when it has no suffix (the save dialogs' default extension).
QString withTxtSuffix(const QString& path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".txt") : path;
}

} // namespace

std::optional<QString> readTextFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *error = f.errorString();
        return std::nullopt;
    }
    // A file that says it is UTF-16 by its byte-order mark is read so (as Windows' Notepad saves "Unicode").
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        QString text = utf16.decode(bytes.mid(2));
        if (utf16.hasError() || bytes.size() % 2 != 0) {
            *error = QStringLiteral("ไฟล์นี้เป็นรหัส UTF-16 ที่เสียหาย อ่านไม่ได้");
            return std::nullopt;
        }
        return text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    QTextCodec* thai = db::thaiCodec();
    if (!thai) {
        *error = QStringLiteral("no decoder for code page 874");
        return std::nullopt;
    }
    return thai->toUnicode(bytes);
}

int memoLineCount(const QPlainTextEdit* memo)
{
    const QTextDocument* doc = memo->document();
    int n = doc->blockCount();
    if (n > 0 && doc->lastBlock().text().isEmpty())
        --n;
    return n;
}

void saveMemoAs(const QPlainTextEdit* memo)
{
    const QString chosen = platform::dialogs().saveFileName(QStringLiteral("Saveไปที่"), shell::app().AppFolder,
                                                            QStringLiteral("txt (*.txt)"));
    if (chosen.isEmpty())
        return;
    const QString path = withTxtSuffix(chosen);
    QString error;
    if (!writeTextFile(path, memo->toPlainText(), &error))
        platform::dialogs().message(path + QLatin1Char('\n') + error, platform::BoxKind::Error);
}

QString listed(const QStringList& items, int most)
{
    QString out = items.mid(0, most).join(QLatin1Char('\n'));
    if (items.size() > most)
        out += QStringLiteral("\n...");
    return out;
}

} // namespace entry
