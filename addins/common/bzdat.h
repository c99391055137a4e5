#pragma once
// The OK and NG signal of the terminal (buzzer, vibrator or a WAV file) and its parameter string:
// display time (2), WAV file name (w), tone (4), count (2), sound time (2), pause time (2),
// device (1). The width w of the file name is the program's.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

struct TBzDat {
    QString WavFile;   // empty: the buzzer or the vibrator sounds
    int BzHz = 1;      // 0, 1, 2, or 62..5000 Hz
    int Count = 1;     // 0..99
    int OnTime = 1;    // 1..99, in 1/10 s
    int OffTime = 1;   // 1..99, in 1/10 s
    int BpVib = 0;     // 0 buzzer, 1 vibrator, 2 both
    friend bool operator==(const TBzDat &, const TBzDat &) = default;
};

// The record with the display time of the OK or NG message, as one string holds them.
struct BzSetting {
    int dspTime = 30;   // 1/10 s
    TBzDat bz;
    friend bool operator==(const BzSetting &, const BzSetting &) = default;
};

namespace bzdat {
inline constexpr int kDefaultDspTime = 30;
int stringLength(int wavWidth);   // 13 + wavWidth
}

// The string of the setting; nothing when a value does not fit its slot or the file name is not
// CP932 text.
std::optional<QByteArray> GetBzDat(const BzSetting &setting, int wavWidth);

// The setting in a string, every value brought into its range.
BzSetting SetBzDat(QByteArrayView s, int wavWidth);

// The buzzer dialog's fields as typed, and its checks on confirm.
struct BzInput {
    QString WavFile, BzHz, Count, OnTime, OffTime;
    int BpVib = 0;
};
enum class BzField { WavFile, BzHz, Count, OnTime, OffTime };
struct BzProblem {
    BzField field;
    QString text;
    friend bool operator==(const BzProblem &, const BzProblem &) = default;
};
// The first field that may not be taken, with its message; nothing when all pass.
std::optional<BzProblem> checkBzInput(const BzInput &input);
// The record of fields that passed: tone 0 and the others 1 where a number does not parse.
TBzDat bzFromInput(const BzInput &input);
// The fields showing the record: the tone brought into its range, the device 0 when unknown.
BzInput bzToInput(const TBzDat &bz);
