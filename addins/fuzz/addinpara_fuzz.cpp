// libFuzzer target for the parameter loaders of the six add-in settings programs. The first byte
// picks the program, the second is SetCount, the rest are Para0, Para1 ... each ended by a NUL
// byte (a last string may go without). The strings are taken as the handshake takes them: a
// count the program refuses or a string missing for it ends the input, as the window would not
// open the set. Then the window's path runs: load, CheckData, write. Whatever the bytes, nothing
// crashes; a set that passes the checks is written with every string at its layout's length;
// and loading what was written and writing it again gives the same strings (a fixed point).
// StockIO1300 and PickCheck1300 check in their window only: every set their writer accepts is
// held to the lengths and the fixed point.
// ZEL_ADDINPARA_SEEDS=DIR writes the golden sets of the programs' tests into DIR first.
#include "addins/DataMatch1300/dmcheck.h"
#include "addins/DateCheck1300/datecheckcheck.h"
#include "addins/KanbanCheck1300/kanbancheck.h"
#include "addins/PickCheck1300/pickcheckpara.h"
#include "addins/ScanMatch1300/checkdata.h"
#include "addins/StockIO1300/stockiopara.h"
#include "common/addin/addinprogram.h"
#include "common/addin/handshake.h"
#include "addins/fuzz/addinparaseeds.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using Strings = QList<QByteArray>;

const char *current = "";

void must(bool holds, const char *what) {
    if (holds)
        return;
    std::fprintf(stderr, "%s: %s\n", current, what);
    std::abort();
}

// The fixed point: the strings written the second time are those written the first time. A
// difference is shown, with the 30 bytes before it, before the abort.
void again(const std::optional<Strings> &first, const std::optional<Strings> &second) {
    if (first == second)
        return;
    if (first && second)
        for (qsizetype i = 0; i < std::min(first->size(), second->size()); ++i)
            if (const QByteArray &a = (*first)[i], &b = (*second)[i]; a != b) {
                qsizetype at = 0;
                while (at < a.size() && at < b.size() && a[at] == b[at])
                    ++at;
                std::fprintf(stderr, "Para%d from byte %d:\n  first  [%s]\n  second [%s]\n", int(i), int(at + 1),
                             a.mid(at - 30, 70).toHex(' ').constData(), b.mid(at - 30, 70).toHex(' ').constData());
                break;
            }
    must(false, "loading what was written gives it again");
}

void lengths(const Strings &written, std::initializer_list<qsizetype> expected) {
    must(written.size() == qsizetype(expected.size()), "the number of strings written");
    int i = 0;
    for (const qsizetype length : expected)
        must(written[i++].size() == length, "a string written at its layout's length");
}

// ---- DataMatch1300: SetCount 1-3, item records of 161 bytes in Para2 and Para3 ----

std::optional<Strings> dataMatchWrite(const datamatch::Settings &s, int &setCount) {
    const auto packed = datamatch::pack(s);
    if (!packed)
        return std::nullopt;
    Strings para = packed->para;
    para[0] = finishPara0(addinprograms::dataMatch(), para[0]);
    setCount = packed->setCount;
    return para;
}

void dataMatch(int setCount, const Strings &para) {
    const datamatch::Settings s = datamatch::load(setCount, para);
    if (datamatch::CheckData(s))
        return;
    int count = 0;
    const auto written = dataMatchWrite(s, count);
    must(written.has_value(), "a set that passed its checks is written");
    const int records = std::clamp(s.dataClassItems, 0, datamatch::kItems) + std::clamp(s.additionalData, 0, datamatch::kItems);
    must(count == (records == 0 ? 1 : records <= 3 ? 2 : 3), "SetCount follows the item records");
    if (count == 1)
        lengths(*written, {handshake::kPara0Length, datamatch::kPara1Length});
    else if (count == 2)
        lengths(*written, {handshake::kPara0Length, datamatch::kPara1Length, records * datamatch::kRecordLength});
    else
        lengths(*written, {handshake::kPara0Length, datamatch::kPara1Length, 3 * datamatch::kRecordLength,
                           (records - 3) * datamatch::kRecordLength});
    int recount = 0;
    const auto rewritten = dataMatchWrite(datamatch::load(count, *written), recount);
    again(written, rewritten);
    must(recount == count, "loading what was written gives its SetCount again");
}

// ---- ScanMatch1300: six strings, item records in Para2 and Para3, the save string last ----

void scanMatch(int, const Strings &para) {
    const scanmatch::ScanMatchPara p = scanmatch::SetPara(para);
    if (scanmatch::CheckData(p))
        return;
    const auto written = scanmatch::GetPara(p);
    must(written.has_value(), "a set that passed its checks is written");
    const Strings &w = written->para;
    must(w.size() == scanmatch::kParaStrings, "six strings written");
    must(w[0].size() == handshake::kPara0Length && w[1].size() == 500, "Para0 and Para1 at their lengths");
    const int itemStrings = (p.itemCount + 1) / 2;
    for (int i = 2; i < 2 + itemStrings; ++i)
        must(w[i].size() == 500, "an item string at its length");
    int last = 1 + itemStrings;
    if (p.save.on) {
        const QByteArray &save = w[++last];
        must(save.size() >= 10 && save.size() == 10 + 10 * save.left(2).toInt(), "the save string at its fields' length");
    }
    must(written->setCount == last, "SetCount names the last string written");
    for (int i = last + 1; i < w.size(); ++i)
        must(w[i].isEmpty(), "the strings beyond SetCount are empty");
    const auto rewritten = scanmatch::GetPara(scanmatch::SetPara(w.mid(0, last + 1)));
    again(w, rewritten ? std::optional(rewritten->para) : std::nullopt);
    must(rewritten->setCount == written->setCount, "loading what was written gives its SetCount again");
}

// ---- StockIO1300 and PickCheck1300: Para0 468 and Para1 500 bytes ----

template <class Setting>
void inspection(const Strings &para, Setting (*read)(QByteArrayView, QByteArrayView),
                std::optional<Strings> (*build)(const Setting &), std::initializer_list<qsizetype> expected) {
    const auto written = build(read(para.value(0), para.value(1)));
    if (!written)
        return;
    lengths(*written, expected);
    again(written, build(read(written->value(0), written->value(1))));
}

void stockIO(int, const Strings &para) {
    inspection<stockio::TStockIOSetting>(para, stockio::readPara, stockio::buildPara, {handshake::kPara0Length, 500, 0});
}

void pickCheck(int, const Strings &para) {
    inspection<pickcheck::TPickCheckSetting>(para, pickcheck::readPara, pickcheck::buildPara, {handshake::kPara0Length, 500});
}

// ---- KanbanCheck1300 and DateCheck1300: Para0 alone ----

template <class Settings, class Check>
void para0Only(const Strings &para, Settings (*read)(QByteArrayView), std::optional<QByteArray> (*build)(const Settings &),
               Check check) {
    const Settings s = read(para.value(0));
    if (check(s))
        return;
    const auto written = build(s);
    must(written.has_value(), "a set that passed its checks is written");
    must(written->size() == handshake::kPara0Length, "Para0 written at its length");
    const auto rewritten = build(read(*written));
    again(Strings{*written}, rewritten ? std::optional(Strings{*rewritten}) : std::nullopt);
}

void kanbanCheck(int, const Strings &para) {
    para0Only<kanban::Settings>(para, kanban::readPara0, kanban::buildPara0,
                                [](const kanban::Settings &s) { return kanban::CheckData(s).has_value(); });
}

const datecheck::AiTable &aiTable() {
    static const datecheck::AiTable table = datecheck::AiTable::read(QStringLiteral(ZEL_SOURCE_ROOT "/resources/program"));
    return table;
}

void dateCheck(int, const Strings &para) {
    para0Only<datecheck::Settings>(para, datecheck::readPara0, datecheck::buildPara0, [](const datecheck::Settings &s) {
        return datecheck::CheckData(s, aiTable()).has_value();
    });
}

struct Program {
    const char *name;
    const AddinProgram &(*descriptor)();
    void (*run)(int setCount, const Strings &para);
};

const Program kPrograms[] = {
    {"DataMatch1300", addinprograms::dataMatch, dataMatch},
    {"ScanMatch1300", addinprograms::scanMatch, scanMatch},
    {"StockIO1300", addinprograms::stockIO, stockIO},
    {"PickCheck1300", addinprograms::pickCheck, pickCheck},
    {"KanbanCheck1300", addinprograms::kanbanCheck, kanbanCheck},
    {"DateCheck1300", addinprograms::dateCheck, dateCheck},
};

void writeSeeds(const QString &dir) {
    QDir().mkpath(dir);
    const Strings seeds = addinparafuzz::goldenSeeds() + addinparafuzz::dateCheckSeeds();
    for (qsizetype i = 0; i < seeds.size(); ++i) {
        QFile file(dir + QStringLiteral("/golden%1").arg(i));
        must(file.open(QIODevice::WriteOnly) && file.write(seeds[i]) == seeds[i].size(), "a seed written");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    if (const QString dir = qEnvironmentVariable("ZEL_ADDINPARA_SEEDS"); !dir.isEmpty())
        writeSeeds(dir);
    must(!aiTable().problem(), "the shipped AI table is read");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2)
        return 0;
    const Program &program = kPrograms[data[0] % std::size(kPrograms)];
    current = program.name;
    const int setCount = int8_t(data[1]);
    const int wanted = program.descriptor().stringsRead(setCount);
    if (wanted < 0)
        return 0;
    const Strings given = QByteArray(reinterpret_cast<const char *>(data) + 2, qsizetype(size) - 2).split(addinparafuzz::kSeparator);
    if (given.size() < wanted)
        return 0;
    program.run(setCount, given.mid(0, wanted));
    return 0;
}
