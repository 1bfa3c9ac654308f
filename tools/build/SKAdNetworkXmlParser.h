// Reads the list of ad-network identifiers that the phone build embeds.
#pragma once

#include <string>
#include <vector>

namespace Zelt::Framework::Utils {

// The file's shape: <array><dicts><dict><string>id</string></dict>...</dicts></array>.
struct DictElement {
    std::string Key;
};

struct ArrayCollection {
    std::vector<DictElement> DictElements;
};

struct SKAdNetworkXmlParser {
    // The identifiers in document order; throws when the file is missing or malformed.
    static std::vector<std::string> GetAdNetworkIds(const std::string& xmlFilePath);
    static ArrayCollection Read(const std::string& xmlFilePath);
};

}  // namespace Zelt::Framework::Utils
