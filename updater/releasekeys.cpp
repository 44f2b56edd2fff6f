#include "updater/releasekeys.h"

namespace updater {

const QList<PublicKey>& releaseKeys()
{
    // The second line of each signify public key file. A new key is added here one release before the old one is
    // dropped, so that installations updated in between trust both.
    static const QList<PublicKey> keys = [] {
        QList<PublicKey> list;
        for (const char* line : {"RWRARhfl29aB4RTKMHULHTLoNK2AUzHNUM2Itkv4PAV6YdnPWZ6LWWt3"})
            list.append(parsePublicKey(QByteArray(line)).value());
        return list;
    }();
    return keys;
}

} // namespace updater
