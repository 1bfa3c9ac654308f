// Stand-in for the platform's share sheet: each share (files, subject, text) is recorded and
// logged; nothing is shown or sent.
#pragma once

#include <string>
#include <vector>

namespace Platform::Sdk {

class ShareSheet {
public:
    struct Share {
        std::vector<std::string> files;
        std::string subject;
        std::string text;
    };
    static void Open(const Share& share);
    static const std::vector<Share>& Shares();
    static void Reset();
};

}  // namespace Platform::Sdk
