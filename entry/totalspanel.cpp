/*
 * Lays out ten bet totals with captions and a grand total, and keeps them in step with the totals
 * model. The figures, limits and marks live in the model: its totalsChanged signal rewrites the
 * texts, its marksChanged signal recolours the labels. The marks are read on a typing pause
 * counted by Timer8, on Timer11, or straight after new keep limits. Mouse events reach the panel
 * through an event filter on the value labels and leave it as signals.
 */
#include "entry/totalspanel.h"

#include "entry/formutil.h"
#include "entry/totalsmodel.h"

#include <QEvent>
#include <QLabel>
#include <cmath>

namespace entry {

namespace {

using db::BetKind;

// "###,###,###": whole, grouped by thousands, nothing for 0.
QString grandTotalText(double total)
{
    // Rounding comes first, so a total of 0.4 shows nothing, like 0.
    const qint64 whole = std::llround(total);
    if (whole == 0)
        return QString();
    // Commas go in from the right on the digits alone: 1234567 becomes 1234,567 and then
    // 1,234,567. The sign is added last; counted as a digit, it would turn -123456 into -,123,456.
    QString digits = QString::number(whole < 0 ? -whole : whole);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

// Red with white text while one of the kind's numbers is over the keep limit, else yellow with black.
void paintOverLimit(QLabel* total, bool over)
{
    // Starts from the label's own palette so that its other colours survive. The background shows
    // because makeValue turned on filling.
    QPalette p = total->palette();
    p.setColor(QPalette::Window, over ? Qt::red : Qt::yellow);
    p.setColor(QPalette::WindowText, over ? Qt::white : Qt::black);
    total->setPalette(p);
}

// Changes the background alone; the text colour stays, unlike in paintOverLimit.
void paintWindow(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}

// The parent owns the label and deletes it.
QLabel* namedLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    return l;
}

// A total's value: filled, right-aligned, with its hint.
void makeValue(QLabel* l, const QString& hint)
{
    l->setToolTip(hint);
    l->setAutoFillBackground(true);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

constexpr int kValueX = 114;
constexpr int kRowHeight = 26;

} // namespace

TotalsPanel::TotalsPanel(TotalsModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("totalsPanel"));
    struct Total {
        QLabel** caption;
        const char* captionName;
        const char* captionText;
        QLabel** value;
        const char* valueName;
        const char* hint;
    };
    // The order here is the order of the rows on screen. Each entry holds the addresses of two
    // members, which the loop below fills, so no label may be used before that loop has run.
    const Total totals[] = {
        {&capH3, "capH3", "3ตัวบน=", &h3, "h3", "แสดงยอด3ตัวบน"},
        {&capT3, "capT3", "3ตัวโต๊ด=", &t3, "t3", "แสดงยอด3ตัวโต๊ด"},
        {&capL3, "capL3", "3ตัวล่าง=", &lt3, "lt3", "แสดงยอด3ตัวล่าง"},
        {&Label9, "Label9", "คู่โต๊ด=", &t2, "t2", "แสดงยอดคู่โต๊ด"},
        {&Label10, "Label10", "กลุ่ม5ตัว=", &h5, "h5", "แสดงยอด5ตัว"},
        {&Label11, "Label11", "กลุ่ม4ตัว=", &h4, "h4", "แสดงยอด4ตัว"},
        {&capH2, "capH2", "2ตัวบน=", &h2, "h2", "แสดงยอด2ตัวบน"},
        {&capL2, "capL2", "2ตัวล่าง=", &ll2, "ll2", "แสดงยอด2ตัวล่าง"},
        {&capH1, "capH1", "วิ่งบน=", &h1, "h1", "แสดงยอดวิ่งบน"},
        {&capL1, "capL1", "วิ่งล่าง=", &l11, "l11", "แสดงยอดวิ่งล่าง"},
    };
    int y = 0;
    for (const auto& t : totals) {
        *t.caption = namedLabel(this, t.captionName, QString::fromUtf8(t.captionText), {0, y, 110, 24});
        *t.value = namedLabel(this, t.valueName, QString(), {kValueX, y, 130, 24});
        makeValue(*t.value, QString::fromUtf8(t.hint));
        y += kRowHeight;
    }
    // After ten rows of 26 pixels y is 260, so the grand total sits at 264 and the panel becomes
    // 244 by 292.
    capSum = namedLabel(this, "capSum", QStringLiteral("รวม="), {0, y + 4, 110, 28});
    lsum = namedLabel(this, "lsum", QString(), {kValueX, y + 4, 130, 28});
    makeValue(lsum, QStringLiteral("แสดงยอดคงเหลือปัจุบัน"));
    resize(kValueX + 130, y + 4 + 28);

    // QLabel has no click signal, so the panel watches the labels' events itself; see eventFilter.
    lsum->installEventFilter(this);
    for (const db::KindInfo& k : db::kinds())
        totalLabel(k.kind)->installEventFilter(this);

    Timer8 = new ui::EnabledTimer(1000, true, this);
    Timer11 = new ui::EnabledTimer(1000, false, this);
    connect(Timer8, &QTimer::timeout, this, &TotalsPanel::Timer8Timer);
    connect(Timer11, &QTimer::timeout, this, &TotalsPanel::Timer11Timer);

    // showTotals takes no argument and so drops the set of kinds sent with the signal: all ten
    // totals are rewritten each time.
    connect(&m_model, &TotalsModel::totalsChanged, this, &TotalsPanel::showTotals);
    connect(&m_model, &TotalsModel::marksChanged, this, &TotalsPanel::showMarks);
}

// Ties a kind to its label; painting and click handling both go through here. The last return
// serves a value outside the enum, so the result is not left undefined.
QLabel* TotalsPanel::totalLabel(BetKind kind) const
{
    switch (kind) {
    case BetKind::H3: return h3;
    case BetKind::T3: return t3;
    case BetKind::L3: return lt3;
    case BetKind::T2: return t2;
    case BetKind::H5: return h5;
    case BetKind::H4: return h4;
    case BetKind::H2: return h2;
    case BetKind::L2: return ll2;
    case BetKind::H1: return h1;
    case BetKind::L1: return l11;
    }
    return h3;
}

// Overwrites captions and hints in place. Another variant leaves them as they are, and nothing
// here puts the first captions back.
void TotalsPanel::showLotteryVariant(int variant)
{
    if (variant == 1) {
        Label10->setText(QStringLiteral("หัว3ตัว="));
        Label11->setText(QStringLiteral("หัว3ตัวโต๊ด="));
        Label9->setText(QStringLiteral("หัว2ตัว="));
        h5->setToolTip(QStringLiteral("แสดงยอดหัว3ตัว"));
        h4->setToolTip(QStringLiteral("แสดงยอดหัว3ตัวโต๊ด"));
        t2->setToolTip(QStringLiteral("แสดงยอดหัว2ตัว"));
    } else if (variant == 2) {
        Label9->setText(QStringLiteral("เลข2ตัวx="));
        t2->setToolTip(QStringLiteral("แสดงยอดเลข2ตัวx"));
    }
}

void TotalsPanel::showTotals()
{
    for (const db::KindInfo& k : db::kinds())
        totalLabel(k.kind)->setText(m_model.totalText(k.kind));
    lsum->setText(grandTotalText(m_model.grandTotal()));
}

void TotalsPanel::showMarks(writers::KindSet kinds)
{
    for (const db::KindInfo& k : db::kinds())
        if (kinds & writers::kindBit(k.kind))
            paintOverLimit(totalLabel(k.kind), m_model.marked(k.kind));
}

// A db::DbError ends here, so the timer handlers still get to switch their timers off after a
// failed read.
void TotalsPanel::MarkOverLimitTotals()
{
    try {
        // Counted on the file the totals show (the server's for a client that enters straight into it).
        m_model.readMarks();
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    emit marksRead();
}

// Sets the countdown back to 7 on each key. Timer8 must be enabled again because it turns itself
// off after each recolouring.
void TotalsPanel::restartRecolouring()
{
    m_model.restartRecolourCountdown(7);
    Timer8->setEnabled(true);
}

void TotalsPanel::Timer8Timer()
{
    if (!m_model.recolourCountdownTick())
        return; // still typing: the totals are recoloured once the clerk pauses
    MarkOverLimitTotals();
    Timer8->setEnabled(false);
    emit recolouredAfterTyping();
}

// Disables its timer after one run, which makes it a single shot.
void TotalsPanel::Timer11Timer()
{
    MarkOverLimitTotals();
    Timer11->setEnabled(false);
}

// The limits go in first because the marks are compared with them. Calling the handler directly
// also cancels a pending Timer11 tick, so the marks are not read twice.
void TotalsPanel::applyKeepLimits(const QStringList& limits)
{
    m_model.setKeepLimits(limits);
    Timer11Timer();
}

void TotalsPanel::lsumMouseEnter() { paintWindow(lsum, Qt::red); }

void TotalsPanel::lsumMouseLeave() { paintWindow(lsum, Qt::green); }

bool TotalsPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lsum && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        if (e->type() == QEvent::Enter)
            lsumMouseEnter();
        else
            lsumMouseLeave();
        // Returning false lets the label handle enter and leave as well; a release on a total is
        // consumed by returning true.
        return false;
    }
    if (watched == lsum && e->type() == QEvent::MouseButtonRelease) {
        emit grandTotalClicked();
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease)
        for (const db::KindInfo& k : db::kinds())
            if (watched == totalLabel(k.kind)) {
                emit totalClicked(k.kind);
                return true;
            }
    return QWidget::eventFilter(watched, e);
}

} // namespace entry
