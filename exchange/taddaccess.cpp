/*
 * Adds the bets of another installation's book file to the local book in two steps. Button1Click
 * opens and checks the chosen file and keeps it in m_other; Button2Click merges that open file and
 * lets it go. showChooser shows one button at a time, so the merge is offered only after a file
 * has passed its checks. A refusal or failure in either step leaves the window at that step.
 */
#include "exchange/taddaccess.h"

#include "exchange/exchangeengine.h"
#include "exchange/mergeengine.h"
#include "platform/platform.h"
#include "shell/safetycopy.h"

#include <QCheckBox>
#include <QColor>
#include <QPalette>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange {

namespace {

// The return after the switch serves only values outside the enum.
QColor stageColour(MergeStage s)
{
    switch (s) {
    case MergeStage::Bets: return Qt::red;
    case MergeStage::Sent: return Qt::blue;
    case MergeStage::Deductions: return Qt::green;
    }
    return Qt::red;
}

// Whether path is one of the files this program works on, by the file the system finds there.
bool isLiveFile(const QString& canonical, const db::SessionContext& session)
{
    // Both sides are compared as resolved paths, so a link or another spelling of the same file is
    // still recognised. The session's local and working files both count, as either may be in use.
    for (const QString& cs : {session.localConnectionString(), session.workingConnectionString()}) {
        try {
            if (canonical == QFileInfo(db::filePathOf(cs)).canonicalFilePath())
                return true;
        } catch (const db::DbError&) {
            // A working file on a share that cannot be named is not the file chosen here.
        }
    }
    return false;
}

} // namespace

// m_session is held by reference, so the session must outlive the window.
Taddaccess::Taddaccess(db::SessionContext& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_local(db::File::make(session.localConnectionString()))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("เพิ่มฐานข้อมูลaccessจากเครื่องอื่น"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("เพิ่มข้อมูลจากMsAccess"), this));
    path = new QLineEdit(QStringLiteral("MsAccess"), this);
    // The shown path comes only from Button1Click, after the file was accepted; typing here would
    // not change which file is merged.
    path->setReadOnly(true);
    c1 = new QCheckBox(QStringLiteral("แยกข้อมูลสำรอง"), this);
    c1->setChecked(true);
    Button1 = new QPushButton(QStringLiteral("เลือกข้อมูล"), this);
    Button2 = new QPushButton(QStringLiteral("เพิ่มข้อมูลจากMsAccess"), this);
    pg1 = new QProgressBar(this);
    g1 = new QProgressBar(this);
    for (QWidget* w : std::initializer_list<QWidget*>{path, c1, Button1, Button2, pg1, g1})
        layout->addWidget(w);
    connect(Button1, &QPushButton::clicked, this, &Taddaccess::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Taddaccess::Button2Click);
    showChooser(true);
}

Taddaccess::~Taddaccess() = default;

void Taddaccess::showChooser(bool chooser)
{
    Button1->setVisible(chooser);
    Button2->setVisible(!chooser);
}

void Taddaccess::Button1Click()
{
    auto& dialogs = platform::dialogs();
    pg1->setValue(0);
    const QString chosen = dialogs.openFileName(QStringLiteral("เลือกFile Access"), m_session.appFolder(),
                                                QStringLiteral("Access (*.mde);;All (*)"));
    if (chosen.isEmpty())
        return;
    try {
        // Held in a local until all checks have passed, so a refused file is closed on return and
        // m_other is left as it was.
        auto other = std::make_unique<OtherBook>(chosen);
        if (isLiveFile(other->canonicalPath(), m_session)) {
            dialogs.refuse(QStringLiteral("ไฟล์นี้คือฐานข้อมูลที่โปรแกรมกำลังใช้อยู่ เพิ่มเข้าตัวเองไม่ได้"));
            return;
        }
        checkOtherBook(*other, {.separateEntered = c1->isChecked(), .lotteryVariant = m_session.settings().lotteryVariant});
        m_other = std::move(other);
    } catch (const OtherBookRefused& e) {
        // The refusal carries its own text and must be caught before its base DbError, which gets
        // a general message.
        dialogs.refuse(e.text());
        return;
    } catch (const db::DbError&) {
        dialogs.message(QStringLiteral("เปิดไฟล์ %1 ไม่ได้").arg(chosen), platform::BoxKind::Error);
        return;
    }
    path->setText(chosen);
    showChooser(false);
}

void Taddaccess::Button2Click()
{
    // m_other is empty until a file has been accepted and again after a merge.
    if (!m_other)
        return;
    auto& dialogs = platform::dialogs();
    const MergeOptions options{.separateEntered = c1->isChecked(),
                               .lotteryVariant = m_session.settings().lotteryVariant};
    MergeResult r;
    try {
        db::Connection& book = m_local->currentConnection();
        // The digest covers the content, so a renamed or moved copy of a file taken before still
        // brings up the question. mergeBook gets the same digest.
        const QString digest = m_other->digest();
        if (alreadyTaken(book, MergedFile, digest) &&
            !dialogs.ask(QStringLiteral("ไฟล์นี้เคยเพิ่มเข้าฐานข้อมูลไปแล้ว จะเพิ่มซ้ำอีกครั้งหรือไม่ ?")))
            return;
        // The copy comes after the question and before the first write; false stops here with
        // m_other kept, so the button can be pressed again.
        if (!shell::PreOperationCopy(QStringLiteral("A"), db::filePathOf(m_local->connectionString())))
            return;
        // Both bars get the same percent, and only g1 changes colour: red for bets, blue for sent,
        // green for deductions.
        r = mergeBook(book, *m_other, options, digest, [this](MergeStage s, int percent) {
            QPalette p = g1->palette();
            p.setColor(QPalette::Highlight, stageColour(s));
            g1->setPalette(p);
            pg1->setValue(percent);
            g1->setValue(percent);
        });
    } catch (const OtherBookRefused& e) {
        dialogs.refuse(e.text());
        return;
    } catch (const db::DbError&) {
        dialogs.message(QStringLiteral("เพิ่มข้อมูลไม่สำเร็จ ข้อมูลยังเหมือนเดิม"), platform::BoxKind::Error);
        return;
    }
    // Lets go of the other book, so a further merge needs a newly chosen file. On the failure
    // paths above it is kept for another try.
    m_other.reset();
    QString text = QStringLiteral("เพิ่มฐานข้อมูล%1แถวเรียบร้อย").arg(r.shownRows(options));
    // The count covers all refused rows, while refusedLines lists at most 15 of them by default
    // and sums up the rest in a line.
    if (!r.refused.isEmpty())
        text += QStringLiteral("\nไม่ได้เพิ่ม %1 แถวที่ข้อมูลไม่ถูกต้อง:\n%2").arg(r.refused.size()).arg(refusedLines(r.refused));
    dialogs.message(text, platform::BoxKind::Information);
    dialogs.beep();
    emit bookChanged();
    showChooser(true);
}

} // namespace exchange
