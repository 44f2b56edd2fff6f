#include "writers/plan.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace writers {

using namespace messages;

QList<db::BetKind> kindsOf(KindSet s)
{
    QList<db::BetKind> out;
    for (const auto& k : db::kinds())
        if (s & kindBit(k.kind))
            out << k.kind;
    return out;
}

namespace {
// Text columns of the bet tables hold at most 50 characters.
constexpr int kTextColumnLength = 50;
}

QString stagingTableName(StagingTable t)
{
    switch (t) {
    case StagingTable::None: break;
    case StagingTable::Tball24: return QStringLiteral("tball24");
    case StagingTable::Tball64: return QStringLiteral("tball64");
    case StagingTable::Tball60: return QStringLiteral("tball60");
    case StagingTable::Tball120: return QStringLiteral("tball120");
    case StagingTable::Tball220: return QStringLiteral("tball220");
    }
    return {};
}

KindSet Plan::kindsTouched() const
{
    KindSet out = 0;
    for (const QVector<BetRow>* rows : {&tball, &tballcus})
        for (const BetRow& r : *rows)
            out |= kindBit(r.kind);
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

PlanBuilder::PlanBuilder(EntryInput in) : m_in(std::move(in)) {}

std::optional<qint64> PlanBuilder::amount(const QString& text)
{
    const Amount a = readAmount(text);
    switch (a.check) {
    case AmountCheck::Ok:
        return a.value;
    case AmountCheck::TooLarge:
        refuse(amountOverCap(m_in.book.maxAmountPerEntry));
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
    const BetRow row{num, kind, amount, m_in.customer.name};
    m_plan.tball.append(row);
    if (m_in.customer.index > 0)
        m_plan.tballcus.append(row);
}

void PlanBuilder::log(const QString& count) { m_plan.logCounts << count; }

void PlanBuilder::stage(StagingTable table, db::BetKind kind, const QString& num, qint64 amount)
{
    m_plan.staging.table = table;
    m_plan.staging.rows.append({num, kind, amount, m_in.customer.name});
}

Plan PlanBuilder::finish(const QString& shownNumber)
{
    if (m_plan.writesRows() && m_in.customer.name.size() > kTextColumnLength)
        refuse(kCustomerNameTooLong);
    if (m_plan.refused()) {
        m_plan.tball.clear();
        m_plan.tballcus.clear();
        m_plan.logCounts.clear();
        m_plan.staging = {};
    }
    m_plan.status = m_plan.writesRows() ? entered(shownNumber) : kNothingWritten;
    return m_plan;
}

namespace {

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

// The table name comes from the fixed list of staging tables.
void replaceStaging(db::Connection& c, const Staging& staging)
{
    const QString table = stagingTableName(staging.table);
    if (table.isEmpty())
        return;
    QSqlQuery q(c.database());
    if (!q.exec(QStringLiteral("DELETE FROM %1").arg(table)))
        fail(q);
    if (staging.rows.isEmpty())
        return;
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (num, h, cus, codeins, rep) VALUES (?, ?, ?, ?, ?)").arg(table)))
        fail(q);
    for (const BetRow& r : staging.rows) {
        q.bindValue(0, r.num);
        q.bindValue(1, qlonglong(r.amount));
        q.bindValue(2, r.cus);
        q.bindValue(3, db::codeOf(r.kind));
        q.bindValue(4, qlonglong(r.amount));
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
    if (plan.refused() ||
        (!plan.writesRows() && plan.logCounts.isEmpty() && plan.staging.table == StagingTable::None))
        return 0;
    const bool oneFile = sameFile(bets, local);
    db::Connection& logFile = oneFile ? bets : local;
    // The local scope opens first and commits last, so a failure of the bet rows takes the log rows with it.
    std::optional<db::Transaction> localScope;
    if (!oneFile && !plan.logCounts.isEmpty())
        localScope.emplace(local, db::Transaction::Join);
    db::Transaction betScope(bets, db::Transaction::Join);
    replaceStaging(bets, plan.staging);
    insertRows(bets, "tball", plan.tball);
    insertRows(bets, "tballcus", plan.tballcus);
    insertLog(logFile, plan.logCounts);
    betScope.commit();
    if (localScope)
        localScope->commit();
    return plan.tball.size();
}

} // namespace writers
