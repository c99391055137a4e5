#pragma once
// Writing and reading a parameter string field by field, for the programs whose strings are
// long lists of fixed-width fields.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Fields appended one after the other; a field that could not be made spoils the whole string.
class ParaBuilder {
public:
    ParaBuilder &add(const std::optional<QByteArray> &field);
    // Pads with spaces or cuts to length bytes: the byte before the next group.
    ParaBuilder &padTo(int length);
    // The string; nothing when a field failed.
    std::optional<QByteArray> result() const;

private:
    QByteArray out_;
    bool ok_ = true;
};

// The bytes pos ... pos+len-1 as they are (fewer where s ends before them).
QByteArrayView paraSlice(QByteArrayView s, int pos, int len);

// A stored length as its edit shows it: the default when it is no number within 1 ... max.
QString paraLength(QByteArrayView s, int pos, int len, int def, int max);

// A flag as the strings hold it: "1" or "0"; reading, only "1" is set.
QByteArray paraFlag(bool on);
bool paraFlagAt(QByteArrayView s, int pos);
