#include "layoff/dm2code.h"

namespace layoff {

Tdm2c* dm2c() { return shell::SingleInstance<Tdm2c>::instance(); }

Tdm2c::Tdm2c(const QString& localConnectionString, QObject* parent) : QObject(parent)
{
    const db::FileRef local = db::File::make(localConnectionString);
    for (db::Dataset* d : {&q1, &qadd, &qt3, &qtest, &qchange1, &q, &qram, &qmax, &qdel})
        d->setFile(local);
}

} // namespace layoff
