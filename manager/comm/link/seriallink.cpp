/*
 * Accepts a speed only if it appears in LinkSpeeds.
 */
#include "manager/comm/link/seriallink.h"

#include <algorithm>

bool isLinkSpeed(qint32 bitsPerSecond) {
    return std::find(LinkSpeeds.begin(), LinkSpeeds.end(), bitsPerSecond) != LinkSpeeds.end();
}
