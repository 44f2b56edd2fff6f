/*
 * Lists the recorded cut rounds and lets the user open a report on one or all of them, or undo
 * them. The choice is held in m_item as a number from 1, where m_count + 1 means all rounds and 0
 * means none chosen. The report and undo buttons turn it into an optional round, with nullopt for
 * all. Reports and the safety copy go through cutReportHooks(), so this window depends on neither
 * directly.
 */
#include "layoff/tcutover.h"

#include "layoff/cutreporthooks.h"
#include "layoff/cutroundengine.h"
#include "platform/platform.h"
#include "ui/failures.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace layoff {

namespace {

platform::Dialogs& boxes() { return platform::dialogs(); }

} // namespace

Tcutover* Tcutover::instance() { return ui::SingleInstance<Tcutover>::instance(); }

Tcutover::Tcutover(const QString& workingConnectionString, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_file(db::File::make(workingConnectionString))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ข้อมูลการตัดยอดเกินอั้น"));
    auto* layout = new QVBoxLayout(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setPlaceholderText(QStringLiteral("เลือกข้อมูล"));
    Button1 = new QPushButton(QStringLiteral("สรุปยอดเกินอั้นล่าสุด"), this);
    Button2 = new QPushButton(QStringLiteral("แสดงยอด"), this);
    Button3 = new QPushButton(QStringLiteral("คืนค่าการตัดยอด"), this);
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(Button1),
                       static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button3)})
        layout->addWidget(w);
    layout->addStretch(1);
    // activated also fires when the item already shown is picked again. That matters after
    // Button3Click has reset m_item while the combo box still displays the old choice.
    connect(ComboBox1, &QComboBox::activated, this, &Tcutover::ComboBox1Change);
    connect(Button1, &QPushButton::clicked, this, &Tcutover::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tcutover::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tcutover::Button3Click);

    try {
        // Read once: the list, the number meaning all rounds and the reports use this count for as
        // long as the window is open.
        m_count = readCutRoundCount(m_file->connection());
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    for (int i = 1; i <= m_count; ++i)
        ComboBox1->addItem(QStringLiteral("ยอดเกินอั้นจากการตัดครั้งที่") + QString::number(i));
    // Comes after the rounds, so its index equals m_count: with 3 rounds it is index 3 and becomes
    // m_item 4.
    if (m_count > 0)
        ComboBox1->addItem(QStringLiteral("ยอดเกินอั้นรวมจากการตัดทั้งหมด"));
    ComboBox1->setCurrentIndex(-1);
}

void Tcutover::closeEvent(QCloseEvent* e)
{
    m_instance.release();
    emit closed();
    QWidget::closeEvent(e);
}

void Tcutover::ComboBox1Change(int index)
{
    m_item = index >= 0 ? index + 1 : 0;
    m_itemText = ComboBox1->itemText(index);
}

void Tcutover::openReport(std::optional<int> round, const QString& cutRoundText)
{
    // The hook is a callable that may be unset, and calling an empty one would throw.
    if (!cutReportHooks().roundReport)
        return boxes().refuse(QStringLiteral("ไม่มีรายงานยอดส่ง"));
    cutReportHooks().roundReport({.connectionString = m_file->connectionString(),
                                  .rows = cutRoundRows(round),
                                  .cutRoundText = cutRoundText,
                                  .cutRoundCount = m_count});
}

// The newest round has the number m_count, whatever the combo box shows. The text "0" sets this
// report apart from chosen ones, whose texts start at "1".
void Tcutover::Button1Click() { openReport(m_count, QStringLiteral("0")); }

void Tcutover::Button2Click()
{
    if (m_item == 0)
        return boxes().refuse(QStringLiteral("กรุณาเลือกข้อมูลการตัดยอด"));
    // With 3 rounds, item 2 gives round 2 and text "2", while item 4 gives nullopt and text "4".
    openReport(m_item <= m_count ? std::optional<int>(m_item) : std::nullopt, QString::number(m_item));
}

void Tcutover::Button3Click()
{
    // Copied before the reset, so each way out below, including a refusal or an error, leaves the
    // user having to choose again. m_itemText is kept for the messages.
    const int item = m_item;
    // A second press asks for a choice again.
    m_item = 0;
    if (item == 0)
        return boxes().refuse(QStringLiteral("กรุณาเลือกข้อมูลการตัดยอด"));
    if (!boxes().ask(QStringLiteral("คุณจะคืนค่า") + m_itemText + QStringLiteral("หรือไม่ ?"))) {
        boxes().message(QStringLiteral("ยกเลิกการคืนค่า") + m_itemText, platform::BoxKind::Information);
        return;
    }
    // An unset hook is skipped, but one that returns false stops the undo before the book is
    // touched.
    if (cutReportHooks().safetyCopy && !cutReportHooks().safetyCopy(m_file->connectionString()))
        return;
    int restored = 0;
    try {
        restored = UndoCutRound(m_file->connection(), item <= m_count ? std::optional<int>(item) : std::nullopt);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    // Nothing was restored, so bookChanged() is not emitted and listeners need not reload.
    if (restored == 0) {
        boxes().message(QStringLiteral("ไม่มีข้อมูลให้คืนค่า") + m_itemText, platform::BoxKind::Information);
        return;
    }
    // Emitted ahead of the message, which would otherwise hold back the listeners' update until
    // the user dismissed it.
    emit bookChanged();
    boxes().message(QStringLiteral("คืนค่า") + m_itemText + QStringLiteral("เรียบร้อย\nจำนวน ") +
                        QString::number(restored) + QStringLiteral(" รายการ"),
                    platform::BoxKind::Information);
}

} // namespace layoff
