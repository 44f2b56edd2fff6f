/*
 * Takes over the settings of another database file, with a small window to choose the file and
 * watch the progress. importSettings does the work in a fixed order: read and check the source,
 * make the safety copy, then write in one transaction. Each step can stop the run, and nothing is
 * written to the local settings before the last one. The window passes in a callback for its bar
 * and reports success only.
 */
#include "shell/tloadcon.h"

#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/maintenance.h"
#include "shell/safetycopy.h"
#include "shell/settingsimportstore.h"
#include "shell/tmain.h"
#include "ui/failures.h"
#include "ui/onewindow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {

QString sourceFault() { return QStringLiteral("ไฟล์ที่เลือกไม่ใช่ฐานข้อมูลของโปรแกรม ไม่มีการโหลดข้อมูล"); }

} // namespace

bool importSettings(const QString& sourcePath, const db::FileRef& local, const std::function<void(int)>& progress)
{
    // The callback is optional, and calling an empty std::function would throw.
    const auto show = [&](int percent) {
        if (progress)
            progress(percent);
    };
    show(10);
    SourceSettings source;
    try {
        source = readSettingsSource(sourcePath);
    } catch (const db::DbError& e) {
        // The log gets the database's own error text; the user gets one fixed sentence.
        ui::logFailure(QStringLiteral("the chosen file is not a book of the program:"), e.text());
        platform::dialogs().message(sourceFault(), platform::BoxKind::Error);
        show(0);
        return false;
    }
    // Null means that no code is shared. Testing for null and not for empty lets an empty code
    // used twice be refused as well.
    if (!source.sharedId.isNull()) {
        platform::dialogs().refuse(QStringLiteral("ไฟล์ที่เลือกมีลูกค้ารหัสซ้ำ ไม่มีการโหลดข้อมูล: ") + source.sharedId);
        show(0);
        return false;
    }
    show(20);
    // The settings go into the local file: its copy.
    if (!PreOperationCopy(copyletter::SettingsImport)) {
        show(0);
        return false;
    }
    // The data folder and the role of this PC stay as they are.
    show(30);
    // The writer gets show too, so it can move the bar on from 30 while the transaction runs.
    const bool done =
        ui::changeInOneTransaction(local, [&](db::Connection& c) { writeImportedSettings(c, source, show); });
    // 100 appears only once the transaction has succeeded; a failure puts the bar back to 0 like
    // the early exits.
    show(done ? 100 : 0);
    return done;
}

void showSettingsImport(Tmain& main)
{
    ui::showOneWindow<Tloadcon>(main.context().localConnectionString(), nullptr);
}

Tloadcon::Tloadcon(const QString& localConnectionString, QWidget* parent)
    : QWidget(parent, Qt::Window), m_local(db::File::make(localConnectionString))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("โหลดข้อมูลการตั้งค่า"));
    path = new QLineEdit(QStringLiteral("MsAccess"), this);
    path->setReadOnly(true);
    Button1 = new QPushButton(QStringLiteral("เลือกข้อมูล"), this);
    g1 = new QProgressBar(this);
    g1->setRange(0, 100);
    g1->setValue(0);
    auto* row = new QHBoxLayout;
    row->addWidget(path, 1);
    row->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(g1);
    connect(Button1, &QPushButton::clicked, this, &Tloadcon::Button1Click);
}

void Tloadcon::Button1Click()
{
    const QString chosen = platform::dialogs().openFileName(QStringLiteral("เลือกFile Access"), app().AppFolder,
                                                            QStringLiteral("Access (*.mde);;All (*)"));
    // A cancelled dialog leaves the path and the bar as they were.
    if (chosen.isEmpty())
        return;
    path->setText(chosen);
    const bool done = importSettings(chosen, m_local, [this](int percent) {
        g1->setValue(percent);
        // The import runs inside this click handler, so the event loop cannot paint meanwhile.
        // repaint() draws the bar at once.
        g1->repaint();
    });
    // A failure needs no message here, because importSettings has already shown the reason.
    if (done)
        platform::dialogs().message(QStringLiteral("การโหลดข้อมูลเสร็จสมบูรณ์"), platform::BoxKind::Information);
}

} // namespace shell
