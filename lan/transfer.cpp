/*
 * Holds the program's one shared transfer state and judges the address panel's text.
 */
#include "lan/transfer.h"

#include <QHostAddress>

namespace lan::transfer {

State& state()
{
    static State s;
    return s;
}

bool networkAddressShown(const QString& panel)
{
    // Without "=" indexOf gives -1, so mid(0) takes the whole text.
    const QHostAddress address(panel.mid(panel.indexOf(QLatin1Char('=')) + 1).trimmed());
    return !address.isNull() && !address.isLoopback();
}

} // namespace lan::transfer
