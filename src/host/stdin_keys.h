// Decodes standard input into key entries on demand.
#pragma once
#include "interp/key_queue.h"

class StdinKeys : public KeySource {
public:
    explicit StdinKeys(int fd, bool interactive);
    bool fetch(KeyWait wait) override;

private:
    enum class Decode { Key, NeedMore, Nothing };
    Decode decode(uint32_t* entry, int* used);
    bool read_more(bool wait);
    bool input_within(int milliseconds);

    int fd_;
    bool interactive_;
    bool at_end_ = false;
    bool after_cr_ = false;  // a LF right after a CR is the same Enter
    unsigned char buffer_[4096];
    int head_ = 0, tail_ = 0;
};
