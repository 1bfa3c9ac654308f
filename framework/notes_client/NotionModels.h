// Typed views of the note service's answers. JSON member names are the field names as written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace Zelt::Framework::Utils::Notion {

// Common head of databases and pages. The times stay as the text received; nothing here parses
// them.
struct IDObject {
    std::string id;
    std::string created_time;
    std::string last_edited_time;
    TESSERA_REFLECT(IDObject, id, created_time, last_edited_time)
};

// One run of rich text. TitleProperty reads its text part, while the two text properties read
// plain_text.
struct Text {
    struct TextContent {
        std::string content;
        std::string link;
        // content, or link when content is empty.
        std::string ToString() const { return content.empty() ? link : content; }
        TESSERA_REFLECT(TextContent, content, link)
    };
    struct Annotations {
        bool bold = false;
        bool italic = false;
        bool strikethrough = false;
        bool underline = false;
        bool code = false;
        std::string color;
        TESSERA_REFLECT(Annotations, bold, italic, strikethrough, underline, code, color)
    };
    std::string type;
    // Optional, so a run without this part differs from one with empty content;
    // TitleProperty::Value checks it before use.
    std::optional<TextContent> text;
    std::optional<Annotations> annotations;
    std::string plain_text;
    std::string href;
    TESSERA_REFLECT(Text, type, text, annotations, plain_text, href)
};

// T is a caller's struct whose field names match the database's property names exactly. Here its
// fields describe columns, so they use the Definition types where the shapes differ.
template <typename T>
struct Database : IDObject {
    std::vector<Text> title;
    T properties{};
    TESSERA_REFLECT_DERIVED(Database, IDObject, title, properties)
};

// One row. T holds cell values here, so a select column needs SelectProperty, not
// SelectPropertyDefinition.
template <typename T>
struct Page : IDObject {
    T properties{};
    TESSERA_REFLECT_DERIVED(Page, IDObject, properties)
};

template <typename T>
struct DatabaseQueryResponse {
    std::vector<Page<T>> results;
    TESSERA_REFLECT(DatabaseQueryResponse, results)
};

// Both ends are kept as unparsed text; end stays empty when the answer has none.
struct Date {
    std::string start;
    std::string end;
    TESSERA_REFLECT(Date, start, end)
};

struct Property {
    std::string type;
    std::string id;
    TESSERA_REFLECT(Property, type, id)
};

struct OptionEntry {
    std::string id;
    std::string name;
    std::string color;
    TESSERA_REFLECT(OptionEntry, id, name, color)
};

struct Options {
    std::vector<OptionEntry> options;
    TESSERA_REFLECT(Options, options)
};

// The column's side of a select: the JSON member holds an object with the list of possible
// choices. SelectProperty reads the same member name as the single chosen entry.
struct SelectPropertyDefinition : Property {
    Options select;
    TESSERA_REFLECT_DERIVED(SelectPropertyDefinition, Property, select)
};

struct MultiSelectPropertyDefinition : Property {
    Options multi_select;
    TESSERA_REFLECT_DERIVED(MultiSelectPropertyDefinition, Property, multi_select)
};

// An empty cell arrives as null and is dropped before reading, which leaves an entry of empty
// strings.
struct SelectProperty : Property {
    OptionEntry select;
    const OptionEntry& Value() const { return select; }
    TESSERA_REFLECT_DERIVED(SelectProperty, Property, select)
};

struct MultiSelectProperty : Property {
    std::vector<OptionEntry> multi_select;
    // The reference points into this property. A model given to a typed Notion callback is
    // destroyed after the callback returns, so copy what must last longer.
    const std::vector<OptionEntry>& Value() const { return multi_select; }
    TESSERA_REFLECT_DERIVED(MultiSelectProperty, Property, multi_select)
};

struct TitleProperty : Property {
    std::vector<Text> title;
    // The first element's text content (content, else link); none when there is none.
    std::optional<std::string> Value() const;
    TESSERA_REFLECT_DERIVED(TitleProperty, Property, title)
};

// Differs from TextProperty in the JSON member it reads, "text" against "rich_text"; the field
// names must stay as they are for either to fill.
struct TextPropertyDefinition : Property {
    std::vector<Text> text;
    std::optional<std::string> Value() const;  // plain_text of the first element
    TESSERA_REFLECT_DERIVED(TextPropertyDefinition, Property, text)
};

struct TextProperty : Property {
    std::vector<Text> rich_text;
    std::optional<std::string> Value() const;  // plain_text of the first element
    TESSERA_REFLECT_DERIVED(TextProperty, Property, rich_text)
};

// Holds text results only. When the formula has no string member, Value is an empty string, and
// formula.type tells which kind of result came.
struct FormulaStringProperty : Property {
    struct FormulaString {
        std::string type;
        std::string string;
        TESSERA_REFLECT(FormulaString, type, string)
    };
    FormulaString formula;
    const std::string& Value() const { return formula.string; }
    TESSERA_REFLECT_DERIVED(FormulaStringProperty, Property, formula)
};

// An empty cell reads as 0, the same as a stored 0. Large whole numbers are rounded to float:
// 16777217 becomes 16777216.
struct NumberProperty : Property {
    float number = 0;
    float Value() const { return number; }
    std::string ToString() const;
    TESSERA_REFLECT_DERIVED(NumberProperty, Property, number)
};

struct CheckboxProperty : Property {
    bool checkbox = false;
    bool Value() const { return checkbox; }
    // Capitalised, unlike JSON's true and false, so the text is not valid JSON.
    std::string ToString() const { return checkbox ? "True" : "False"; }
    TESSERA_REFLECT_DERIVED(CheckboxProperty, Property, checkbox)
};

struct DateProperty : Property {
    Date date;
    TESSERA_REFLECT_DERIVED(DateProperty, Property, date)
};

struct Person {
    std::string email;
    TESSERA_REFLECT(Person, email)
};

// Serves both people cells and the user list. The inherited type and id are the user's own, and
// person.email stays empty when the answer gives none.
struct UserObject : Property {
    std::string name;
    std::string avatar_url;
    Person person;
    TESSERA_REFLECT_DERIVED(UserObject, Property, name, avatar_url, person)
};

struct PeopleProperty : Property {
    std::vector<UserObject> people;
    const std::vector<UserObject>& Value() const { return people; }
    TESSERA_REFLECT_DERIVED(PeopleProperty, Property, people)
};

struct DatabaseUsers {
    std::vector<UserObject> results;
    TESSERA_REFLECT(DatabaseUsers, results)
};

}  // namespace Zelt::Framework::Utils::Notion
