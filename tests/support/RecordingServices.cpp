/*
 * Filters the recorded calls by exact name, copying the matches in their recorded order.
 */
#include "RecordingServices.h"

std::vector<RecordingServices::Call> RecordingServices::named(const std::string& name) const {
    std::vector<Call> matching;
    for (const auto& call : calls) {
        if (call.name == name) {
            matching.push_back(call);
        }
    }
    return matching;
}
