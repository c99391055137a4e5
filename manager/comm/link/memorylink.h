#pragma once
// Two connected in-process ends: what one writes, the other reads. Thread-safe, so a test can
// play the terminal on one thread while the transfer worker runs on another.
#include "manager/comm/link/seriallink.h"

#include <memory>
#include <utility>

class MemoryLink final : public SerialLink {
public:
    struct Shared;

    // Two ends of one line.
    static std::pair<std::unique_ptr<MemoryLink>, std::unique_ptr<MemoryLink>> pair();
    ~MemoryLink() override;

    std::optional<int> bytesWaiting() override;
    std::optional<int> outputFree() override;
    std::optional<QByteArray> read(int maxBytes = MaxRead) override;
    void waitForInput(int ms) override;
    qint64 write(QByteArrayView bytes) override;
    void purge() override;
    void drainOutputPurgeInput() override;
    void clearErrors() override;
    void close() override;
    bool isOpen() const override;

    // Test controls for this end.
    void setFailReads(bool fail);
    void setFailWrites(bool fail);
    // The next writes take at most this many bytes (a short write); -1 for no limit.
    void setWriteLimit(qint64 maxBytes);
    // What outputFree() reports; -1 (the default) reports the whole queue.
    void setOutputFree(int bytes);
    // Everything this end has written since it was made (also what purge() threw away).
    QByteArray written() const;
    int purges() const;
    int errorClears() const;
    // Calls of waitForInput() that found nothing waiting.
    int inputWaits() const;

private:
    MemoryLink(std::shared_ptr<Shared> shared, int side);
    std::shared_ptr<Shared> shared_;
    int side_;
};
