/*
 * Gives the automatic cut its data module, whose datasets share one local file. The entry form's
 * cut runs one kind per call, on q1's connection.
 */
#include "layoff/dm2code.h"

#include "layoff/cutengine.h"

namespace layoff {

Tdm2c* dm2c() { return ui::SingleInstance<Tdm2c>::instance(); }

Tdm2c::Tdm2c(const QString& localConnectionString, QObject* parent) : QObject(parent)
{
    const db::FileRef local = db::File::make(localConnectionString);
    for (db::Dataset* d : {&q1, &qadd, &qt3, &qtest, &qchange1, &q, &qram, &qmax, &qdel})
        d->setFile(local);
}

db::BetKind Tdm2c::CutOverLimitKind(int k, const QString& round)
{
    // k counts from 1, so k = 1 takes kAutomaticOrder[0]; the check keeps k - 1 inside the array.
    if (k < 1 || k > int(kAutomaticOrder.size()))
        throw db::DbError(QStringLiteral("There is no kind %1 of the automatic cut.").arg(k));
    const db::BetKind kind = kAutomaticOrder[k - 1];
    const std::shared_ptr<db::Connection> c = q1.connection();
    const std::array<int, 10> limits = readKeepLimits(*c);
    cutKind(*c, kind, limits[int(kind)], automaticOptions(kind, round));
    return kind;
}

} // namespace layoff
