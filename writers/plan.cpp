#include "writers/plan.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace writers {

const QString kNothingWritten = QStringLiteral("ไม่มีการบันทึกข้อมูล");
const QString kBadAmount = QStringLiteral("คุณป้อนจำนวนเงินไม่ถูกต้อง ไม่มีการบันทึกข้อมูล");
const QString kCustomerNameTooLong = QStringLiteral("ชื่อลูกค้ายาวเกิน 50 ตัวอักษร ไม่มีการบันทึกข้อมูล");

QString enteredStatus(const QString& number)
{
    return QStringLiteral("ป้อน") + number + QStringLiteral("สำเร็จ");
}

QString amountOverCapMessage(int cap) { return QStringLiteral("คุณป้อนข้อมูลเกิน") + QString::number(cap); }

namespace {
// Text columns of the bet tables hold at most 50 characters.
constexpr int kTextColumnLength = 50;
}

QList<db::BetKind> Plan::kindsTouched() const
{
    QList<db::BetKind> out;
    for (const auto& k : db::kinds()) {
        auto has = [&](const QVector<BetRow>& rows) {
            return std::any_of(rows.begin(), rows.end(), [&](const BetRow& r) { return r.kind == k.kind; });
        };
        if (has(tball) || has(tballcus))
            out << k.kind;
    }
    return out;
}

Amount readAmount(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+$"));
    if (!form.match(text).hasMatch())
        return {AmountCheck::Malformed, 0};
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok)
        return {AmountCheck::TooLarge, 0};
    return {AmountCheck::Ok, v};
}

PlanBuilder::PlanBuilder(const EntryInput& in) : m_in(in) {}

std::optional<qint64> PlanBuilder::amount(const QString& text)
{
    const Amount a = readAmount(text);
    switch (a.check) {
    case AmountCheck::Ok:
        return a.value;
    case AmountCheck::TooLarge:
        refuse(amountOverCapMessage(m_in.maxAmountPerEntry));
        return std::nullopt;
    case AmountCheck::Malformed:
        break;
    }
    refuse(kBadAmount);
    return std::nullopt;
}

void PlanBuilder::refuse(const QString& why)
{
    if (!m_plan.refused())
        m_plan.refusal = why;
}

void PlanBuilder::bet(db::BetKind kind, const QString& num, qint64 amount)
{
    const BetRow row{num, kind, amount, m_in.customerName};
    m_plan.tball.append(row);
    if (m_in.customerIndex > 0)
        m_plan.tballcus.append(row);
}

void PlanBuilder::log(const QString& count) { m_plan.logCounts << count; }

Plan PlanBuilder::finish(const QString& shownNumber)
{
    if (m_plan.writesRows() && m_in.customerName.size() > kTextColumnLength)
        refuse(kCustomerNameTooLong);
    if (m_plan.refused()) {
        m_plan.tball.clear();
        m_plan.tballcus.clear();
        m_plan.logCounts.clear();
    }
    m_plan.status = m_plan.writesRows() ? enteredStatus(shownNumber) : kNothingWritten;
    return m_plan;
}

namespace {

// Joins the caller's transaction on a connection, or runs one of its own.
class Scope {
public:
    explicit Scope(db::Connection& c) : m_c(c), m_own(!c.inTransaction())
    {
        if (m_own)
            m_c.begin();
    }
    ~Scope()
    {
        if (m_own && !m_done)
            m_c.rollback();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    void commit()
    {
        m_done = true;
        if (m_own)
            m_c.commit();
    }

private:
    db::Connection& m_c;
    bool m_own;
    bool m_done = false;
};

bool sameFile(const db::Connection& a, const db::Connection& b)
{
    if (&a == &b)
        return true;
    const QString pa = QFileInfo(a.filePath()).canonicalFilePath();
    return !pa.isEmpty() && pa == QFileInfo(b.filePath()).canonicalFilePath();
}

void fail(const QSqlQuery& q) { throw db::DbError(q.lastError().text()); }

// The table name comes from the fixed pair tball / tballcus.
void insertRows(db::Connection& c, const char* table, const QVector<BetRow>& rows)
{
    if (rows.isEmpty())
        return;
    QSqlQuery q(c.database());
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (num, h, t, l, cus, codeins) VALUES (?, ?, ?, ?, ?, ?)")
                       .arg(QLatin1String(table))))
        fail(q);
    for (const BetRow& r : rows) {
        const char column = db::info(r.kind).amount;
        q.bindValue(0, r.num);
        q.bindValue(1, qlonglong(column == 'h' ? r.amount : 0));
        q.bindValue(2, qlonglong(column == 't' ? r.amount : 0));
        q.bindValue(3, qlonglong(column == 'l' ? r.amount : 0));
        q.bindValue(4, r.cus);
        q.bindValue(5, db::codeOf(r.kind));
        if (!q.exec())
            fail(q);
    }
}

void insertLog(db::Connection& c, const QStringList& counts)
{
    if (counts.isEmpty())
        return;
    QSqlQuery q(c.database());
    if (!q.prepare(QStringLiteral("INSERT INTO tblog (s) VALUES (?)")))
        fail(q);
    for (const QString& s : counts) {
        q.bindValue(0, s);
        if (!q.exec())
            fail(q);
    }
}

} // namespace

int execute(const Plan& plan, db::Connection& bets, db::Connection& local)
{
    if (plan.refused() || (!plan.writesRows() && plan.logCounts.isEmpty()))
        return 0;
    const bool oneFile = sameFile(bets, local);
    db::Connection& logFile = oneFile ? bets : local;
    // The local scope opens first and commits last, so a failure of the bet rows takes the log rows with it.
    std::optional<Scope> localScope;
    if (!oneFile && !plan.logCounts.isEmpty())
        localScope.emplace(local);
    Scope betScope(bets);
    insertRows(bets, "tball", plan.tball);
    insertRows(bets, "tballcus", plan.tballcus);
    insertLog(logFile, plan.logCounts);
    betScope.commit();
    if (localScope)
        localScope->commit();
    return plan.tball.size();
}

} // namespace writers
