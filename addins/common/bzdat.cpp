/*
 * Converts the OK/NG signal setting between its fixed-width parameter string and the record, and
 * between the record and the buzzer dialog's typed fields. GetBzDat writes and SetBzDat reads the
 * string, the field positions after the name depending on the program's file-name width.
 * checkBzInput accepts only values the reader gives back unchanged, and bzFromInput and bzToInput
 * move the fields into the record and back.
 */
#include "addins/common/bzdat.h"

#include "addins/common/paraslot.h"
#include "common/para.h"

#include <initializer_list>

// 2 + 4 + 2 + 2 + 2 + 1 bytes around the name: width 15 gives 28.
int bzdat::stringLength(int wavWidth) {
    return 13 + wavWidth;
}

std::optional<QByteArray> GetBzDat(const BzSetting &setting, int wavWidth) {
    const TBzDat &bz = setting.bz;
    const std::optional<QByteArray> fields[] = {
        PutParaInt(setting.dspTime, 2), PutParaStr(bz.WavFile, wavWidth), PutParaInt(bz.BzHz, 4),
        PutParaInt(bz.Count, 2),        PutParaInt(bz.OnTime, 2),         PutParaInt(bz.OffTime, 2),
        PutParaInt(bz.BpVib, 1),
    };
    QByteArray out;
    // One field that does not fit makes the whole result nothing, so no partial string is
    // returned.
    for (const auto &field : fields) {
        if (!field)
            return std::nullopt;
        out += *field;
    }
    return out;
}

BzSetting SetBzDat(QByteArrayView s, int wavWidth) {
    // The positions below are those of a 15-byte name; width 12 gives shift 3, so the tone is read
    // from byte 15 instead of 18.
    const int shift = 15 - wavWidth;   // fields after the name move this much to the front
    BzSetting out;
    const int dsp = GetParaInt(s, 1, 2, bzdat::kDefaultDspTime);
    out.dspTime = dsp < 0 ? bzdat::kDefaultDspTime : std::min(dsp, 99);
    TBzDat &bz = out.bz;
    bz.WavFile = paraslot::textAt(s, 3, wavWidth);
    const int hz = GetParaInt(s, 18 - shift, 4, 1);
    // A tone of 3 to 61 is raised to 62 and one above 5000 cut to 5000; 0, 1 and 2 stay as they
    // are.
    bz.BzHz = hz < 0 ? 1 : hz >= 3 && hz < 62 ? 62 : std::min(hz, 5000);
    const auto atLeastOne = [&](int pos) { return std::max(1, GetParaInt(s, pos - shift, 2, 1)); };
    bz.Count = atLeastOne(22);
    bz.OnTime = atLeastOne(24);
    bz.OffTime = atLeastOne(26);
    const int vib = GetParaInt(s, 28 - shift, 1, 0);
    bz.BpVib = vib == 1 || vib == 2 ? vib : 0;
    return out;
}

std::optional<BzProblem> checkBzInput(const BzInput &in) {
    const QString &wav = in.WavFile;
    if (!wav.isEmpty() && (wav.size() < 5 || !wav.endsWith(u".WAV"_qs, Qt::CaseInsensitive)))
        return BzProblem{BzField::WavFile, u"WAVファイルを再入力してください。"_qs};
    // Only what the string gives back unchanged: a tone of 3-61 would load as 62, no sound as 1.
    const int hz = in.BzHz.toInt();
    if (in.BzHz.isEmpty() || (hz >= 3 && hz < 62))
        return BzProblem{BzField::BzHz, u"周波数を再入力してください。"_qs};
    if (in.Count.isEmpty() || in.Count.toInt() < 1)
        return BzProblem{BzField::Count, u"鳴動回数を再入力してください。"_qs};
    if (in.OnTime.isEmpty() || in.OnTime == u"0"_qs)
        return BzProblem{BzField::OnTime, u"鳴動時間を再入力してください。"_qs};
    if (in.OffTime.isEmpty() || in.OffTime == u"0"_qs)
        return BzProblem{BzField::OffTime, u"休止時間を再入力してください。"_qs};
    return std::nullopt;
}

TBzDat bzFromInput(const BzInput &in) {
    const auto number = [](const QString &text, int def) {
        bool ok = false;
        const int n = text.toInt(&ok);
        return ok ? n : def;
    };
    return {in.WavFile, number(in.BzHz, 0), number(in.Count, 1), number(in.OnTime, 1), number(in.OffTime, 1),
            in.BpVib};
}

BzInput bzToInput(const TBzDat &bz) {
    // Unlike SetBzDat, a negative tone shows as 0, not 1; 3 to 61 shows as 62.
    const int hz = bz.BzHz < 0 ? 0 : bz.BzHz >= 3 && bz.BzHz < 62 ? 62 : std::min(bz.BzHz, 5000);
    return {bz.WavFile, QString::number(hz), QString::number(bz.Count), QString::number(bz.OnTime),
            QString::number(bz.OffTime), bz.BpVib >= 0 && bz.BpVib <= 2 ? bz.BpVib : 0};
}
