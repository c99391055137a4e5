#pragma once
// The bytes of an XML part on their way to QXmlStreamReader, kept to what the reader can hold:
// QXmlStreamReader collects a whole token (a run of text, a tag, a comment) and the path of open
// elements before it hands anything out, so a crafted part of a few compressed bytes could make
// either as large as the inflated part. This device passes the bytes through and fails the read
// at the first token longer than MaxTokenBytes, at a nesting deeper than MaxDepth, and at a
// document type declaration, which a workbook never has (its entities could expand without end).
#include <QIODevice>
#include <QString>

#include <memory>

class XmlGuard : public QIODevice {
public:
    // A token of 8 MiB holds a cell of XlsxSource::MaxCellChars characters in any escaping.
    static constexpr qint64 MaxTokenBytes = qint64(8) << 20;
    // Workbook parts nest a handful of elements deep.
    static constexpr int MaxDepth = 64;

    explicit XmlGuard(std::unique_ptr<QIODevice> source);
    bool isSequential() const override { return true; }
    // Why the read failed (this guard's limit or the source's error); empty while it has not.
    QString failure() const { return failure_; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    enum class State { Text, Open, Tag, Quoted, Bang, Comment, CData, Instruction };
    // Takes one byte; false when it breaks a limit (failure_ says which).
    bool take(char c);
    void endToken(State next);

    std::unique_ptr<QIODevice> source_;
    QString failure_;
    State state_ = State::Text;
    char quote_ = 0;
    bool closing_ = false;
    char last_[2] = {0, 0};  // the two bytes before, newest first
    QByteArray bang_;        // what follows "<!" until it is known
    qint64 token_ = 0;       // bytes of the current token
    int depth_ = 0;
};
