// Merges and edits Android manifest files for the phone build.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/build/XmlDocument.h"

namespace Zelt::Framework::Utils {

struct ManifestUtils {
    static std::unique_ptr<XmlDocument> Load(const std::string& manifestPath);
    // Indented by two blanks per level, CR LF line ends.
    static void Save(const std::string& manifestPath, const XmlDocument& document);
    // Text replacement of each key by its value, one after the other in the given order.
    static bool Replace(const std::string& manifestPath,
                        const std::vector<std::pair<std::string, std::string>>& keysValues);

    // For an element: its "name" attribute in the namespace (empty when absent); otherwise none.
    static std::optional<std::string> GetAndroidElementName(const XmlNode* node, const std::string& namespaceOfPrefix);
    static bool FindElementWithAndroidName(const XmlNode* parent, const XmlNode* child);
    static XmlNode* FindChildNode(const XmlNode* parent, const XmlNode* child);
    static void AddChildNode(XmlDocument& document, XmlNode* parent, const XmlNode* node);
    static bool Add(const std::string& manifestSourcePath, const std::string& manifestDestPath);
};

}  // namespace Zelt::Framework::Utils
