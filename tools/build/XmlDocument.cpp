/*
 * Parses a file with libxml2 and ties the lifetime of the resulting tree to an XmlDocument, whose
 * destructor frees it, so node pointers from Root must not outlive that object.
 */
#include "tools/build/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Utils {

XmlDocument::XmlDocument(_xmlDoc* doc) : doc_(doc) {}
XmlDocument::~XmlDocument() {
    if (doc_) xmlFreeDoc(doc_);
}

std::unique_ptr<XmlDocument> XmlDocument::ParseFile(const std::string& path) {
    // The flags forbid network access while parsing and keep libxml2 from printing diagnostics;
    // the error text goes into the exception below instead.
    xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        throw Platform::FormatException("XML file '" + path + "' could not be read" +
                                        (e && e->message ? std::string(": ") + e->message : std::string()));
    }
    return std::make_unique<XmlDocument>(doc);
}

XmlNode* XmlDocument::Root() const { return xmlDocGetRootElement(doc_); }

std::string XmlDocument::QualifiedName(const XmlNode* node) {
    if (!node || !node->name) return {};
    std::string local = reinterpret_cast<const char*>(node->name);
    if (node->ns && node->ns->prefix) return reinterpret_cast<const char*>(node->ns->prefix) + (":" + local);
    return local;
}

}  // namespace Zelt::Framework::Utils
