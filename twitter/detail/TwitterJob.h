#pragma once
// Every Twitter network operation runs as a job on a worker thread while the UI waits.
// The record carries the inputs in and the outputs back; the starters in
// TwitterJobStarters.h fill it and copy results out.
#include <cstdint>
#include <string>

enum TwitterJobKind : int32_t {
    kCompleteAuthorizationJob = 3,
    kRequestAuthorizationJob = 4,
    kPostStatusJob = 5,
    kShortenUrlJob = 6,
    kUploadToTwitPicJob = 8,
    kUploadToTwiplJob = 10,
    kFetchProfileUrlJob = 11,
};

// The worker operation reads and overwrites the text slots; the fourth is unused.
struct TwitterJob {
    int32_t kind = 0;
    std::u16string text1;
    std::u16string text2;
    std::u16string text3;
    std::u16string text4;
    int32_t result = 0;
};

// The worker operation of the record's kind, run on the worker thread, its result stored in
// the record. Other kinds do nothing and leave the result as it is.
void RunTwitterJobOperation(TwitterJob& job);
