#include "db/kinds.h"

namespace db {

const std::array<KindInfo, 10>& kinds()
{
    static const std::array<KindInfo, 10> table = {{
        {BetKind::H3, "h3", 'h', 1, "h3", "c3hp"},
        {BetKind::T3, "t3", 't', 1, "qt3", "c3tp"},
        {BetKind::L3, "l3", 'l', 1, "l3", "c3lp"},
        {BetKind::H2, "h2", 'h', 2, "h2", "c2hp"},
        {BetKind::T2, "t2", 't', 2, "t2", "c2tp"},
        {BetKind::L2, "l2", 'l', 2, "l2", "c2lp"},
        {BetKind::H1, "h1", 'h', 3, "h1", "c1hp"},
        {BetKind::L1, "l1", 'l', 3, "l1", "c1lp"},
        {BetKind::H4, "h4", 'h', 4, "h4", "c4hp"},
        {BetKind::H5, "h5", 'h', 5, "h5", "c5hp"},
    }};
    return table;
}

const KindInfo& info(BetKind k) { return kinds()[static_cast<int>(k)]; }

std::optional<BetKind> kindFromCode(const QString& code)
{
    for (const auto& k : kinds())
        if (code == QLatin1String(k.code))
            return k.kind;
    return std::nullopt;
}

} // namespace db
