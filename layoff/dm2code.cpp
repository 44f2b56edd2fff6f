#include "layoff/dm2code.h"

namespace layoff {

namespace {
Tdm2c* g_dm2c = nullptr;
}

Tdm2c* dm2c() { return g_dm2c; }

Tdm2c::Tdm2c(const QString& localConnectionString, QObject* parent) : QObject(parent)
{
    g_dm2c = this;
    for (db::Dataset* d : {&q1, &qadd, &qt3, &qtest, &qchange1, &q, &qram, &qmax, &qdel})
        d->setConnectionString(localConnectionString);
}

Tdm2c::~Tdm2c()
{
    if (g_dm2c == this)
        g_dm2c = nullptr;
}

} // namespace layoff
