/*
 * Converts between UTF-16 text and CP932 bytes through lookup tables that are built once, from the
 * ICU converter, on the first call of any function that needs them. The decode tables list every
 * valid single byte and every lead/trail pair. The encoder maps each code unit that some byte
 * sequence decodes to, plus a few extra one-way entries. Strict functions (encode, decode,
 * byteLength) give nothing or -1 at the first failure. Lenient ones substitute "?" or U+FFFD. The
 * cut functions trim byte strings or text to a byte budget without splitting a double-byte
 * character.
 */
#include "common/sjis.h"

#include <unicode/ucnv.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace sjis {
namespace {

// ICU's table for Windows code page 932 (0x5C is the backslash, 0x8160 is U+FF5E, NEC and IBM rows).
constexpr const char *kIcuConverter = "ibm-943_P15A-2003";
// Marks "no character" in the decode tables.
constexpr char16_t kNone = 0xFFFF;

// Code points that Windows maps one way only (best fit): the JIS-style forms of characters
// whose CP932 form differs, so text from other sources reaches the terminal unchanged in look.
struct OneWay { char16_t from; uint16_t to; };
constexpr OneWay kOneWay[] = {
    {0x301C, 0x8160}, // WAVE DASH -> full-width tilde
    {0x2016, 0x8161}, // DOUBLE VERTICAL LINE -> PARALLEL TO
    {0x2212, 0x817C}, // MINUS SIGN -> full-width hyphen-minus
    {0x00A2, 0x8191}, // CENT SIGN
    {0x00A3, 0x8192}, // POUND SIGN
    {0x00AC, 0x81CA}, // NOT SIGN
    {0x2014, 0x815C}, // EM DASH -> HORIZONTAL BAR
    {0x00A5, 0x005C}, // YEN SIGN
    {0x203E, 0x007E}, // OVERLINE
};

// Holds four tables. single and lead are indexed by byte, dbl by lead<<8|trail, and enc by UTF-16
// code unit, where an entry below 0x100 is a single byte and a larger one holds the lead byte high
// and the trail byte low.
struct Tables {
    std::array<char16_t, 256> single{};    // kNone for lead bytes and unused bytes
    std::array<bool, 256> lead{};
    std::array<char16_t, 65536> dbl{};     // (lead << 8 | trail) -> code unit, kNone if invalid
    std::array<uint16_t, 65536> enc{};     // code unit -> bytes (< 0x100 single); 0 = none except U+0000

    Tables() {
        single.fill(kNone);
        dbl.fill(kNone);
        enc.fill(0);
        UErrorCode err = U_ZERO_ERROR;
        std::unique_ptr<UConverter, decltype(&ucnv_close)> cnv(ucnv_open(kIcuConverter, &err), ucnv_close);
        // A missing converter throws here, on the first call of any function that needs the
        // tables.
        if (U_FAILURE(err))
            throw std::runtime_error("CP932 converter not available");
        auto toU = [&](const char *src, int len, char16_t &out) {
            UErrorCode e = U_ZERO_ERROR;
            UChar buf[4];
            ucnv_reset(cnv.get());
            // The stop callback makes an unmappable sequence fail rather than decode to a
            // substitute. Requiring exactly one output unit rejects input that yields two code
            // units.
            ucnv_setToUCallBack(cnv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &e);
            int n = ucnv_toUChars(cnv.get(), buf, 4, src, len, &e);
            if (U_FAILURE(e) || n != 1)
                return false;
            out = buf[0];
            return true;
        };
        for (int b = 0; b < 256; ++b) {
            // Lead bytes are fixed by the encoding's ranges rather than asked of ICU; they get no
            // single-byte entry.
            lead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
            if (lead[b])
                continue;
            char c = char(b);
            char16_t u;
            if (toU(&c, 1, u))
                single[b] = u;
        }
        for (int l = 0; l < 256; ++l) {
            if (!lead[l])
                continue;
            // Trail bytes run from 0x40 to 0xFC, leaving out 0x7F.
            for (int t = 0x40; t <= 0xFC; ++t) {
                if (t == 0x7F)
                    continue;
                char s[2] = {char(l), char(t)};
                char16_t u;
                if (toU(s, 2, u))
                    dbl[(l << 8) | t] = u;
            }
        }
        // The encoder: ICU's own choice among duplicates (NEC row 13 over IBM, IBM over NEC-selected).
        auto fromU = [&](char16_t u, uint16_t &out) {
            UErrorCode e = U_ZERO_ERROR;
            char buf[8];
            ucnv_reset(cnv.get());
            ucnv_setFromUCallBack(cnv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &e);
            UChar src = u;
            int n = ucnv_fromUChars(cnv.get(), buf, 8, &src, 1, &e);
            if (U_FAILURE(e) || n < 1 || n > 2)
                return false;
            // A two-byte result is packed with the lead byte high, for example bytes 0x8A 0x9F
            // become 0x8A9F.
            out = n == 1 ? uint16_t(uint8_t(buf[0])) : uint16_t((uint8_t(buf[0]) << 8) | uint8_t(buf[1]));
            return true;
        };
        // Only code units that some byte sequence decodes to get an encoding, so every encodable
        // character in this table decodes back from its bytes.
        std::array<bool, 65536> seen{};
        for (int b = 0; b < 256; ++b)
            if (single[b] != kNone)
                seen[single[b]] = true;
        for (int i = 0; i < 65536; ++i)
            if (dbl[i] != kNone)
                seen[dbl[i]] = true;
        // Starting at 1 leaves enc[0] as 0, the one case where 0 means "U+0000" rather than "no
        // form".
        for (int u = 1; u < 65536; ++u) {
            if (!seen[u])
                continue;
            uint16_t bytes;
            if (fromU(char16_t(u), bytes))
                enc[u] = bytes;
        }
        for (const auto &o : kOneWay)
            if (enc[o.from] == 0)
                enc[o.from] = o.to;
    }
};

const Tables &tables() {
    // A function-local static, so the tables are built once, on first use, with the thread-safe
    // initialisation C++ guarantees.
    static const Tables t;
    return t;
}

} // namespace

bool isLeadByte(unsigned char b) {
    // Same ranges as the table constructor, answered without building the tables.
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

qsizetype firstUnmappable(QStringView text) {
    const auto &t = tables();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u != 0 && t.enc[u] == 0)
            return i;
    }
    return -1;
}

std::optional<QByteArray> encode(QStringView text) {
    const auto &t = tables();
    // Two bytes per code unit is the most any unit takes; the array is truncated to what was
    // written.
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    char *p = out.data();
    for (const QChar qc : text) {
        const char16_t u = qc.unicode();
        const uint16_t b = t.enc[u];
        if (b < 0x100) {
            if (b == 0 && u != 0)
                return std::nullopt;
            *p++ = char(b);
        } else {
            *p++ = char(b >> 8);
            *p++ = char(b & 0xFF);
        }
    }
    out.truncate(p - out.data());
    return out;
}

QByteArray encodeLenient(QStringView text) {
    const auto &t = tables();
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const uint16_t b = t.enc[u];
        if (b == 0 && u != 0) {
            // A character outside the basic plane is one unknown character, not two.
            if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            out.append('?');
        } else if (b < 0x100) {
            out.append(char(b));
        } else {
            out.append(char(b >> 8));
            out.append(char(b & 0xFF));
        }
    }
    return out;
}

std::optional<QString> decode(QByteArrayView bytes) {
    const auto &t = tables();
    // Each byte yields at most one code unit, so the byte count bounds the output length.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *q = reinterpret_cast<char16_t *>(out.data());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        char16_t u;
        if (t.lead[b]) {
            // A lead byte as the very last byte is an incomplete character and fails the whole
            // decode.
            if (p + 1 == end)
                return std::nullopt;
            u = t.dbl[(b << 8) | p[1]];
            p += 2;
        } else {
            u = t.single[b];
            ++p;
        }
        if (u == kNone)
            return std::nullopt;
        *q++ = u;
    }
    out.truncate(q - reinterpret_cast<char16_t *>(out.data()));
    return out;
}

QString decodeLenient(QByteArrayView bytes) {
    const auto &t = tables();
    QString out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        char16_t u = kNone;
        // When a pair is invalid, only the lead byte is consumed and turned into U+FFFD, and the
        // next byte is tried on its own. With 0x81 then 0x41, an invalid pair gives U+FFFD
        // followed by whatever 0x41 decodes to. A lead byte at the very end also becomes U+FFFD.
        if (t.lead[b] && p + 1 < end) {
            u = t.dbl[(b << 8) | p[1]];
            if (u != kNone)
                ++p;
        } else if (!t.lead[b]) {
            u = t.single[b];
        }
        ++p;
        out.append(QChar(u == kNone ? char16_t(0xFFFD) : u));
    }
    return out;
}

qsizetype byteLength(QStringView text) {
    const auto &t = tables();
    qsizetype n = 0;
    for (const QChar qc : text) {
        const char16_t u = qc.unicode();
        const uint16_t b = t.enc[u];
        if (b == 0 && u != 0)
            return -1;
        n += b < 0x100 ? 1 : 2;
    }
    return n;
}

QByteArray cutBytes(QByteArrayView bytes, qsizetype maxBytes) {
    if (maxBytes <= 0)
        return {};
    qsizetype i = 0;
    while (i < bytes.size()) {
        // The width is taken from the byte alone. For 41 82 A0 with maxBytes 2, "A" fits, then the
        // two-byte character would reach 3, so one byte is returned.
        const qsizetype w = isLeadByte(uchar(bytes[i])) ? 2 : 1;
        if (i + w > maxBytes)
            break;
        i += w;
    }
    // A lone lead byte at the end can push i one past the end when there is room; the clamp keeps
    // that byte rather than reading beyond the data.
    return bytes.first(std::min(i, bytes.size())).toByteArray();
}

QByteArray lastBytes(QByteArrayView bytes, qsizetype maxBytes) {
    // Boundaries are only known from the start: walk forward to the first one that leaves enough room.
    const qsizetype from = bytes.size() - std::max<qsizetype>(maxBytes, 0);
    qsizetype i = 0;
    while (i < from)
        i += isLeadByte(uchar(bytes[i])) ? 2 : 1;
    return bytes.sliced(std::min(i, bytes.size())).toByteArray();
}

QString cutText(QStringView text, qsizetype maxBytes) {
    const auto &t = tables();
    qsizetype n = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        // A character with no CP932 form counts as one byte here, because its enc entry is 0.
        const uint16_t b = t.enc[text[i].unicode()];
        const qsizetype w = b < 0x100 ? 1 : 2;
        if (n + w > maxBytes)
            break;
        n += w;
    }
    return text.first(i).toString();
}

} // namespace sjis
