/*
 * Pulls identifier strings out of an XML file by walking the parsed libxml2 tree and comparing
 * element names at each level. Read builds the whole collection, and GetAdNetworkIds moves the
 * keys out of that temporary result. The nodes belong to the parsed document, so the text is
 * copied into strings before the document goes out of scope.
 */
#include "tools/build/SKAdNetworkXmlParser.h"

#include <libxml/tree.h>

#include <cstring>

#include "platform/core/Exceptions.h"
#include "tools/build/XmlDocument.h"

namespace Zelt::Framework::Utils {

namespace {
// Whitespace between elements arrives as text nodes, which the type test skips.
bool Is(const xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}
}  // namespace

ArrayCollection SKAdNetworkXmlParser::Read(const std::string& xmlFilePath) {
    const auto doc = XmlDocument::ParseFile(xmlFilePath);
    const xmlNode* root = doc->Root();
    if (!root || !Is(root, "array"))
        throw Platform::FormatException("'" + xmlFilePath + "': the root element is not \"array\"");
    ArrayCollection result;
    for (const xmlNode* dicts = root->children; dicts; dicts = dicts->next) {
        if (!Is(dicts, "dicts")) continue;
        for (const xmlNode* dict = dicts->children; dict; dict = dict->next) {
            if (!Is(dict, "dict")) continue;
            DictElement e;
            // Just the first "string" child counts. A dict without one still adds an element,
            // whose Key is empty.
            for (const xmlNode* s = dict->children; s; s = s->next) {
                if (!Is(s, "string")) continue;
                xmlChar* text = xmlNodeGetContent(s);
                e.Key = text ? reinterpret_cast<const char*>(text) : "";
                xmlFree(text);
                break;
            }
            result.DictElements.push_back(std::move(e));
        }
        break;  // one "dicts" element
    }
    return result;
}

std::vector<std::string> SKAdNetworkXmlParser::GetAdNetworkIds(const std::string& xmlFilePath) {
    std::vector<std::string> ids;
    for (auto& e : Read(xmlFilePath).DictElements) ids.push_back(std::move(e.Key));
    return ids;
}

}  // namespace Zelt::Framework::Utils
