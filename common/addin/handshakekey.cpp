/*
 * Supplies the key's fixed path and an opener that builds a new store-backed key on each call.
 */
#include "common/addin/handshakekey.h"

const QString &HandshakeKey::path() {
    static const QString p = QStringLiteral("Software\\Quillon\\TorvaneAddInPrg");
    return p;
}

HandshakeKeyOpener storeHandshakeKey() {
    return [] { return std::make_unique<StoreHandshakeKey>(); };
}
