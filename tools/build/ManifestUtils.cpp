/*
 * Merges one Android manifest into another and replaces text in manifest files. Add loads both
 * documents, pairs sections under the two roots by qualified name, copies over the child elements
 * whose names the destination lacks, and saves the result. Load and Save belong together: the
 * first drops layout whitespace so that the second can indent the whole tree anew. Replace works
 * on the raw text without parsing it and changes nothing but the matches.
 */
#include "tools/build/ManifestUtils.h"

#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Utils {

namespace {
std::string ReadAll(const std::string& path) {
    // Binary mode here and in WriteAll keeps line ends as they are, so the CR LF pairs made by
    // Save are not translated a second time.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw Platform::IOException("could not write '" + path + "'");
}
// Finds the address bound to a prefix in the scope of the node, or an empty string if the prefix
// is not declared there.
std::string NamespaceOf(const XmlNode* node, const char* prefix) {
    xmlNs* ns = xmlSearchNs(node->doc, const_cast<XmlNode*>(node), reinterpret_cast<const xmlChar*>(prefix));
    return ns && ns->href ? reinterpret_cast<const char*>(ns->href) : "";
}
bool WhitespaceOnly(const XmlNode* node) {
    if (node->type != XML_TEXT_NODE || !node->content) return false;
    for (const xmlChar* c = node->content; *c; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n') return false;
    return true;
}

// Layout whitespace between elements is not kept, so that saving indents old and merged elements
// alike (xml:space="preserve" keeps it).
void DropLayoutWhitespace(XmlNode* parent) {
    for (XmlNode* n = parent->children; n;) {
        // The successor is fetched first because n may be freed below.
        XmlNode* next = n->next;
        if (WhitespaceOnly(n) && xmlNodeGetSpacePreserve(parent) != 1) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        } else if (n->type == XML_ELEMENT_NODE) {
            DropLayoutWhitespace(n);
        }
        n = next;
    }
}
}  // namespace

std::unique_ptr<XmlDocument> ManifestUtils::Load(const std::string& manifestPath) {
    // A missing file gives null, which Add turns into false.
    if (!std::filesystem::exists(manifestPath)) return nullptr;
    auto document = XmlDocument::ParseFile(manifestPath);
    if (document->Root()) DropLayoutWhitespace(document->Root());
    return document;
}

void ManifestUtils::Save(const std::string& manifestPath, const XmlDocument& document) {
    xmlChar* mem = nullptr;
    int size = 0;
    // Together with the format argument 1 below, this makes libxml2 indent its output. It sets a
    // library-wide default, not one for this document.
    xmlKeepBlanksDefault(0);
    xmlDocDumpFormatMemoryEnc(document.Raw(), &mem, &size, "utf-8", 1);
    std::string text(reinterpret_cast<const char*>(mem), static_cast<std::size_t>(size));
    xmlFree(mem);
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    WriteAll(manifestPath, crlf);
}

// Returns false just for a missing file; a run without any match still rewrites the file and
// returns true.
bool ManifestUtils::Replace(const std::string& manifestPath,
                            const std::vector<std::pair<std::string, std::string>>& keysValues) {
    if (!std::filesystem::exists(manifestPath)) return false;
    std::string text = ReadAll(manifestPath);
    for (const auto& [key, value] : keysValues) {
        // An empty key would match at every position, and inserting a value there would not end.
        if (key.empty()) continue;
        // The search resumes behind the inserted value, so replacing "a" by "aa" turns "a" into
        // "aa" and stops. Later pairs do see earlier results: A to B followed by B to C turns A
        // into C.
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    WriteAll(manifestPath, text);
    return true;
}

std::optional<std::string> ManifestUtils::GetAndroidElementName(const XmlNode* node, const std::string& namespaceOfPrefix) {
    if (!node || node->type != XML_ELEMENT_NODE) return std::nullopt;
    // A null namespace asks for a "name" attribute that is in no namespace. The returned string is
    // a copy that must be freed here.
    xmlChar* v = xmlGetNsProp(const_cast<XmlNode*>(node), reinterpret_cast<const xmlChar*>("name"),
                              namespaceOfPrefix.empty() ? nullptr : reinterpret_cast<const xmlChar*>(namespaceOfPrefix.c_str()));
    std::string name = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return name;
}

// The android prefix is resolved at the parent and its address used for both sides, so the child's
// document may bind the same namespace to another prefix. Element tags play no part in the match.
// A child without a name counts as not found.
bool ManifestUtils::FindElementWithAndroidName(const XmlNode* parent, const XmlNode* child) {
    const std::string ns = NamespaceOf(parent, "android");
    const auto childName = GetAndroidElementName(child, ns);
    if (!childName || childName->empty()) return false;
    for (const XmlNode* n = parent->children; n; n = n->next) {
        const auto name = GetAndroidElementName(n, ns);
        if (name && *name == *childName) return true;
    }
    return false;
}

XmlNode* ManifestUtils::FindChildNode(const XmlNode* parent, const XmlNode* child) {
    const std::string wanted = XmlDocument::QualifiedName(child);
    for (XmlNode* n = parent->children; n; n = n->next)
        if (XmlDocument::QualifiedName(n) == wanted) return n;
    return nullptr;
}

void ManifestUtils::AddChildNode(XmlDocument& document, XmlNode* parent, const XmlNode* node) {
    // An element already in the destination wins and is left unchanged; one without a name is
    // appended.
    if (FindElementWithAndroidName(parent, node)) return;
    // Cloned in the scope of its new parent, so namespaces declared there are not declared again.
    XmlNode* copy = nullptr;
    if (xmlDOMWrapCloneNode(nullptr, node->doc, const_cast<XmlNode*>(node), &copy, document.Raw(), parent, 1, 0) != 0 || !copy)
        throw Platform::InvalidOperationException("could not copy the element '" + XmlDocument::QualifiedName(node) + "'");
    // From here the destination tree owns the copy, while the source document keeps its own node.
    xmlAddChild(parent, copy);
}

bool ManifestUtils::Add(const std::string& manifestSourcePath, const std::string& manifestDestPath) {
    const auto source = Load(manifestSourcePath);
    const auto dest = Load(manifestDestPath);
    // Leaves before anything is written, so a missing input does not touch the destination file.
    if (!source || !dest || !source->Root() || !dest->Root()) return false;
    for (const XmlNode* node = source->Root()->children; node; node = node->next) {
        // A section needs at least one child element to be merged. An empty element directly under
        // the root, such as a lone uses-permission, is passed over.
        if (node->type != XML_ELEMENT_NODE || !xmlFirstElementChild(const_cast<XmlNode*>(node))) continue;
        XmlNode* target = FindChildNode(dest->Root(), node);
        if (!target) continue;  // no counterpart: nothing to merge into
        for (const XmlNode* c = node->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) AddChildNode(*dest, target, c);
    }
    Save(manifestDestPath, *dest);
    return true;
}

}  // namespace Zelt::Framework::Utils
