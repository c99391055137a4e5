/*
 * Runs every byte that passes through a small state machine. The machine tracks only where tokens
 * begin and end, and how deep tags nest; it is not a full XML parser. readData pulls bytes from
 * the source and runs take on each one before the reader sees them. Once failure_ is set, every
 * later read returns -1, and checkXml in the sheet reader reports that failure instead of the
 * reader's early end.
 */
#include "manager/master/import/xmlguard.h"

XmlGuard::XmlGuard(std::unique_ptr<QIODevice> source) : source_(std::move(source)) {
    QIODevice::open(QIODevice::ReadOnly);
}

qint64 XmlGuard::readData(char *data, qint64 maxSize) {
    if (!failure_.isEmpty())
        return -1;
    const qint64 n = source_->read(data, maxSize);
    // The source's error, such as the zip entry's size refusal, is kept in failure_ so it is
    // reported the same way as the guard's own limits.
    if (n < 0) {
        failure_ = source_->errorString();
        return -1;
    }
    for (qint64 i = 0; i < n; ++i)
        if (!take(data[i]))
            return -1;
    return n;
}

void XmlGuard::endToken(State next) {
    state_ = next;
    token_ = 0;
}

bool XmlGuard::take(char c) {
    // token_ counts bytes since the last boundary. It is reset by endToken at '<', '>', and the
    // ends of comments, CDATA and instructions.
    if (++token_ > MaxTokenBytes) {
        failure_ = QStringLiteral("XML の一続きの部分が上限（%1 バイト）を超えています").arg(MaxTokenBytes);
        return false;
    }
    switch (state_) {
    case State::Text:
        if (c == '<')
            endToken(State::Open);
        break;
    case State::Open:
        closing_ = c == '/';
        state_ = c == '!' ? State::Bang : c == '?' ? State::Instruction : State::Tag;
        bang_.clear();
        break;
    case State::Tag:
        if (c == '"' || c == '\'') {
            quote_ = c;
            state_ = State::Quoted;
        } else if (c == '>') {
            if (closing_)
                --depth_;
            else if (last_[0] != '/' && ++depth_ > MaxDepth) {
                failure_ = QStringLiteral("XML の入れ子が上限（%1 段）を超えています").arg(MaxDepth);
                return false;
            }
            endToken(State::Text);
        } else if (c == '<') {
            endToken(State::Open);  // not well-formed: the XML reader says so
        }
        break;
    case State::Quoted:
        if (c == quote_)
            state_ = State::Tag;
        break;
    case State::Bang:
        // The bytes after "<!" are collected while they still match the start of "--" or
        // "[CDATA[". Example: "<!DOCTYPE" fails at 'D'.
        bang_ += c;
        if (bang_ == "--")
            state_ = State::Comment;
        else if (bang_ == "[CDATA[")
            state_ = State::CData;
        else if (!QByteArrayLiteral("--").startsWith(bang_) && !QByteArrayLiteral("[CDATA[").startsWith(bang_)) {
            failure_ = QStringLiteral("文書型宣言を含む XML は読みません");
            return false;
        }
        break;
    case State::Comment:
        if (c == '>' && last_[0] == '-' && last_[1] == '-')
            endToken(State::Text);
        break;
    case State::CData:
        if (c == '>' && last_[0] == ']' && last_[1] == ']')
            endToken(State::Text);
        break;
    case State::Instruction:
        if (c == '>' && last_[0] == '?')
            endToken(State::Text);
        break;
    }
    last_[1] = last_[0];
    last_[0] = c;
    return true;
}
