// Owning handle of a parsed XML document (libxml2 stays behind this header's .cpp files).
#pragma once

#include <memory>
#include <string>

struct _xmlDoc;
struct _xmlNode;

namespace Zelt::Framework::Utils {

using XmlNode = _xmlNode;

class XmlDocument {
public:
    explicit XmlDocument(_xmlDoc* doc);
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Throws Platform::FormatException naming the file when it is not well-formed XML.
    static std::unique_ptr<XmlDocument> ParseFile(const std::string& path);

    _xmlDoc* Raw() const { return doc_; }
    XmlNode* Root() const;

    // The qualified node name ("prefix:local" or "local"), as XML tools compare names.
    static std::string QualifiedName(const XmlNode* node);

private:
    _xmlDoc* doc_;
};

}  // namespace Zelt::Framework::Utils
