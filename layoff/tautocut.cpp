/*
 * Lets the user switch the automatic cut on or off and pick its interval, saving each choice
 * immediately. The constructor shows the stored switch first and connects the signals afterwards;
 * from then on every choice runs through its slot into store(), which writes to the local file and
 * turns a database error into a message. Closing gives up the single-instance slot and then tells
 * the opener.
 */
#include "layoff/tautocut.h"

#include "db/settings.h"
#include "platform/platform.h"
#include "ui/centre.h"
#include "ui/failures.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace layoff {

namespace {

// Same order as the items added to dbc1: index 2 is the five-minute item, 300000 ms.
constexpr int kIntervals[4] = {30000, 60000, 300000, 600000};

} // namespace

Tautocut* Tautocut::instance() { return ui::SingleInstance<Tautocut>::instance(); }

// An index outside 0 to 3, including the -1 of an empty selection, gives 0, which dbc1Change takes
// as nothing to store.
int Tautocut::intervalOf(int item) { return item >= 0 && item < 4 ? kIntervals[item] : 0; }

Tautocut::Tautocut(const QString& localConnectionString, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint),
      m_local(db::File::make(localConnectionString))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ตัดยอดอั้นอัตโนมัติ"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    r1 = new QRadioButton(QStringLiteral("เปิด"), this);
    r1->setObjectName(QStringLiteral("r1"));
    r2 = new QRadioButton(QStringLiteral("ปิด"), this);
    r2->setObjectName(QStringLiteral("r2"));
    dbc1 = new QComboBox(this);
    dbc1->setObjectName(QStringLiteral("dbc1"));
    dbc1->addItems({QStringLiteral("30วินาที"), QStringLiteral("1นาที"), QStringLiteral("5นาที"),
                    QStringLiteral("10นาที")});
    auto* switches = new QHBoxLayout;
    switches->addWidget(r1);
    switches->addWidget(r2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(switches);
    layout->addWidget(dbc1);
    setFixedSize(300, 100);
    FormCreate();
    // After the stored state is shown: showing it writes nothing.
    connect(r1, &QRadioButton::toggled, this, [this](bool on) {
        // The buttons exclude each other, so one click toggles both. Without this test the button
        // going off would also write its own value, and the two writes would compete.
        if (on)
            r1Click();
    });
    connect(r2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            r2Click();
    });
    connect(dbc1, &QComboBox::currentIndexChanged, this, &Tautocut::dbc1Change);
    // Shown as soon as it is made.
    show();
}

void Tautocut::FormCreate()
{
    dbc1->setPlaceholderText(QStringLiteral("เลือกเวลาในการตัดยอด"));
    // Adding items to an empty combo box selects the first one. Clearing that brings up the
    // prompt, and lets a pick of the first item count as a change. The stored interval is not
    // shown.
    dbc1->setCurrentIndex(-1);
    try {
        const std::optional<bool> on = db::Settings(m_local).autoCutOn();
        // Another stored text ticks neither.
        if (on)
            (*on ? r1 : r2)->setChecked(true);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
}

void Tautocut::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    ui::centredOnFirstShow(this, m_shown);
}

void Tautocut::store(const std::function<void(db::Settings&)>& write)
{
    // Errors end here, so no exception leaves a slot and enters Qt's event loop.
    try {
        db::Settings local(m_local);
        write(local);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
}

void Tautocut::r1Click()
{
    store([](db::Settings& s) { s.setAutoCutOn(true); });
}

void Tautocut::r2Click()
{
    store([](db::Settings& s) { s.setAutoCutOn(false); });
}

void Tautocut::dbc1Change(int index)
{
    // The prompt (no item chosen) writes nothing.
    const int ms = intervalOf(index);
    if (ms > 0)
        store([ms](db::Settings& s) { s.setAutoCutInterval(ms); });
}

void Tautocut::closeEvent(QCloseEvent* e)
{
    // Given up before closed() is emitted, not at destruction, because WA_DeleteOnClose deletes
    // the window only later.
    m_instance.release();
    emit closed();
    QWidget::closeEvent(e);
}

} // namespace layoff
