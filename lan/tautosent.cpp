/*
 * Edits how rows are sent to the server automatically and saves each choice the moment it is made.
 * A mode button stores its mode and then shows the fields that belong to it: the row list for "1",
 * the typed limit for "0", neither for "2". Mode and minimum rows are also passed to a
 * TransferController that is already open. Closing saves nothing more; it ends the running program
 * so that the next start reads the new values.
 */
#include "lan/tautosent.h"

#include "db/settings.h"
#include "lan/transfercontroller.h"
#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/systemhelpers.h"
#include "ui/centre.h"
#include "ui/failures.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace lan {

namespace {

const QString kRowsUnit = QStringLiteral("บรรทัด");


} // namespace

const QList<int>& Tautosent::rowChoices()
{
    static const QList<int> rows = {10, 50, 100, 150, 200, 250, 300, 350, 400};
    return rows;
}

// The order matters: the widgets exist first, then the signals are connected, and only then does
// FormCreate tick the stored mode, which relies on the handlers to arrange the fields. Switching
// modes toggles two buttons, and the test of "on" lets only the newly ticked one act.
Tautosent::Tautosent(const QString& localConnectionString, QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("autosent"));
    setWindowTitle(QStringLiteral("การส่งข้อมูลไปServerอัตโนมัติ"));
    r2 = new QRadioButton(QStringLiteral("ปิด"), this);
    r1 = new QRadioButton(QStringLiteral("Auto1"), this);
    r3 = new QRadioButton(QStringLiteral("Auto2"), this);
    Label2 = new QLabel(this);
    dbc1 = new QComboBox(this);
    dbc1->setPlaceholderText(QStringLiteral("เลือกจำนวนข้อมูลที่ต้องการ"));
    for (int rows : rowChoices())
        dbc1->addItem(QString::number(rows) + kRowsUnit, rows);
    dbc1->setCurrentIndex(-1);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Button1 = new QPushButton(QStringLiteral("บันทึกค่าสูงสุด"), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(r2, 0, 0);
    grid->addWidget(r1, 0, 1);
    grid->addWidget(r3, 0, 2);
    grid->addWidget(Label2, 1, 0, 1, 3);
    grid->addWidget(dbc1, 2, 0, 1, 3);
    grid->addWidget(Edit1, 3, 0, 1, 2);
    grid->addWidget(Button1, 3, 2);
    // A radio button ticked from code runs its handler as a click does.
    connect(r1, &QRadioButton::toggled, this, [this](bool on) { if (on) r1Click(); });
    connect(r2, &QRadioButton::toggled, this, [this](bool on) { if (on) r2Click(); });
    connect(r3, &QRadioButton::toggled, this, [this](bool on) { if (on) r3Click(); });
    connect(dbc1, &QComboBox::activated, this, &Tautosent::dbc1Change);
    connect(Button1, &QPushButton::clicked, this, &Tautosent::Button1Click);
    FormCreate(localConnectionString);
    adjustSize();
    ui::centreOnScreen(this);
}

void Tautosent::FormCreate(const QString& localConnectionString)
{
    m_local = db::File::make(localConnectionString);
    try {
        const db::BackcRow row = db::Settings(m_local).backcRow();
        // Both texts are read before a button is ticked, because r1Click puts m_shownRows in the
        // label and r2Click puts m_askRows in the edit field.
        m_shownRows = row.text(db::Back::AutoSendMinRows);
        m_askRows = row.text(db::Back::TransferRowLimit);
        const QString mode = row.autoSendMode();
        // Ticking a button also writes the same mode back to the settings. A mode other than these
        // three ticks nothing and leaves every field visible.
        if (mode == QLatin1String("1"))
            r1->setChecked(true);
        else if (mode == QLatin1String("0"))
            r2->setChecked(true);
        else if (mode == QLatin1String("2"))
            r3->setChecked(true);
        if (mode == QLatin1String("1")) {
            showRowsLabel();
            dbc1->setCurrentIndex(-1);
        }
        Edit1->setText(m_askRows);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
}

// Saves first and tells the open controller only after that succeeded, so the two do not drift
// apart on a failed write. On false the callers leave the fields as they are.
bool Tautosent::storeMode(const QString& mode)
{
    try {
        db::Settings(m_local).setAutoSendMode(mode);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return false;
    }
    if (TransferController* open = TransferController::instance())
        open->setAutoSendMode(mode);
    return true;
}

void Tautosent::showRowsLabel() { Label2->setText(QStringLiteral("ค่าเริ่มต้น=") + m_shownRows + kRowsUnit); }

void Tautosent::r1Click()
{
    if (!storeMode(QStringLiteral("1")))
        return;
    showRowsLabel();
    Label2->show();
    dbc1->show();
    Edit1->hide();
    Button1->hide();
}

void Tautosent::r2Click()
{
    if (!storeMode(QStringLiteral("0")))
        return;
    Label2->hide();
    dbc1->hide();
    Edit1->show();
    Button1->show();
    Edit1->setText(m_askRows);
}

void Tautosent::r3Click()
{
    if (!storeMode(QStringLiteral("2")))
        return;
    Label2->hide();
    dbc1->hide();
    Edit1->hide();
    Button1->hide();
}

void Tautosent::dbc1Change()
{
    if (dbc1->currentIndex() >= 0) {
        // The number comes from the item's data, not its text, which carries the unit: the third
        // entry yields 100.
        const int rows = dbc1->currentData().toInt();
        try {
            db::Settings(m_local).setAutoSendMinRows(rows);
        } catch (const db::DbError& e) {
            ui::showFailure(e);
            return;
        }
        if (TransferController* open = TransferController::instance())
            open->setAutoSendMinRows(rows);
        // Reached only after a successful save, so the label never announces a minimum that was
        // not stored.
        m_shownRows = QString::number(rows);
    }
    showRowsLabel();
}

void Tautosent::Button1Click()
{
    // The entry form counts its rows against it: only a whole number of rows, at least one, is kept.
    const std::optional<int> rows = db::settingtext::wholeNumber(Edit1->text());
    // "25" passes; "0", "-3" and text that is no whole number are refused with the entry repeated
    // in the message, and the stored limit stays.
    if (!rows || *rows < 1) {
        platform::dialogs().refuse(QStringLiteral("จำนวนบรรทัดต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 1 ขึ้นไป: ") + Edit1->text());
        return;
    }
    try {
        db::Settings(m_local).setTransferRowLimit(*rows);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    // Kept in step with the settings, since r2Click refills the edit field from here when the user
    // comes back to that mode.
    m_askRows = QString::number(*rows);
    platform::dialogs().message(QStringLiteral("บันทึกค่าเรียบร้อย"), platform::BoxKind::Information);
}

void Tautosent::closeEvent(QCloseEvent* e)
{
    // Released at the close itself, because the window is deleted only later through
    // WA_DeleteOnClose. FormClose comes last, as it goes for the program's own process name and
    // nothing after it can be relied on to run.
    m_instance.release();
    QWidget::closeEvent(e);
    FormClose();
}

void Tautosent::FormClose()
{
    // The entry form's datasets, its send button and the row limit follow the choices only from the next start.
    shell::KillProcessesByName(shell::app().ExeFileName);
}

} // namespace lan
