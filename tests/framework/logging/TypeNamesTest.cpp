/*
 * Checks how a bare class name is cut out of a full type name or a compiler's function signature.
 * SimpleName works on types and type strings, ClassOfFunction on signatures, where the result is
 * empty if no class encloses the function.
 */
#include "framework/logging/TypeNames.h"

#include <gtest/gtest.h>

#include <string>

namespace Some::Where {
struct Plain {};
// Instantiated with std::string below, so the argument brings namespaces of its own that must
// vanish as well.
template <typename T>
struct Generic {};
}  // namespace Some::Where

namespace {

using Zelt::Framework::Utils::TypeNames;

TEST(TypeNamesTest, SimpleNameDropsNamespacesAndTemplateArguments) {
    EXPECT_EQ(TypeNames::SimpleName(typeid(Some::Where::Plain)), "Plain");
    EXPECT_EQ(TypeNames::SimpleName(typeid(Some::Where::Generic<std::string>)), "Generic");
    EXPECT_EQ(TypeNames::SimpleName(typeid(int)), "int");
    // The :: and the comma inside the angle brackets do not separate parts; only the last ::
    // outside them counts.
    EXPECT_EQ(TypeNames::SimpleName("A::B<C::D, E>::F"), "F");
}

TEST(TypeNamesTest, ClassOfFunctionFromCompilerFunctionNames) {
    struct Case {
        const char* functionName;
        const char* expected;
    };
    // Return types, parameters and the [with ...] tail hold names and brackets too and must not be
    // mistaken for the class: the Grid row has a nested template before the name. Lambdas count
    // for the function around them, and an anonymous namespace is not a class.
    const Case cases[] = {
        {"void Zelt::Framework::Services::Audio::AudioService::Play(const std::string&)", "AudioService"},
        {"std::string Zelt::Shell::SaveService::Load(const std::string&) const", "SaveService"},
        {"virtual void DbgTest_Format_Test::TestBody()", "DbgTest_Format_Test"},
        {"void Zelt::Framework::Fsm::FSM<TState, TTransitionEvent>::ChangeState(TState) [with TState = Step; "
         "TTransitionEvent = Ev]",
         "FSM"},
        {"Zelt::Audio::AudioService::Play()::<lambda()>", "AudioService"},
        {"Zelt::Audio::AudioService::Play()::<lambda(int)>::operator()(int) const", "AudioService"},
        {"Zelt::Meta::Shop::Shop()", "Shop"},
        {"Zelt::Meta::Shop::~Shop()", "Shop"},
        {"bool Zelt::Ui::Popup::operator bool() const", "Popup"},
        {"std::vector<std::pair<int, int> > Grid::Cells(int, int)", "Grid"},
        {"void LogFromGlobalFunction()", ""},
        {"int main()", ""},
        {"void {anonymous}::Helper()", ""},
        {"{anonymous}::Helper()::<lambda()>", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TypeNames::ClassOfFunction(c.functionName), c.expected) << c.functionName;
}

}  // namespace
