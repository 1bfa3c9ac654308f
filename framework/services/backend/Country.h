// The backend's country model: English short name, the name in the country's own language,
// and the ISO 3166-1 alpha-2 code; "WW" (World Wide) first, then the states by English name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace Zelt::Framework::Services::ZeltBackendBase::Models::Entities {

// Holds one country as three plain strings and gives static access to a shared table of them. A
// caller reaches an entry by its named accessor, by walking All(), or by looking up a code in
// Countries(). The named accessors and the map hand out const references or pointers rather than
// copies, so the shared entries are read-only, while a copied Country can be changed freely. The
// culture functions turn the user's locale into a region code, which can then serve as the key for
// Countries().
class Country {
public:
    std::string Name;
    // A std::string counts bytes, not letters, so for names outside plain ASCII size() says
    // nothing reliable about the width on screen.
    std::string LocalizedName;
    // Upper case by the ISO standard, and string comparison is case-sensitive: "at" does not equal
    // "AT".
    std::string Code;
    // Ties each reflected name to a member pointer. Renaming a C++ member leaves the quoted name
    // as it was, whereas editing the quoted name changes what reflection-based readers and writers
    // see.
    TESSERA_REFLECT_MEMBERS(Country, ::Platform::Reflection::MakeField("name", &Country::Name),
                            ::Platform::Reflection::MakeField("localized_name", &Country::LocalizedName),
                            ::Platform::Reflection::MakeField("code", &Country::Code))

    // The region of a culture: its two-letter code, which is also its name.
    struct RegionInfo {
        std::string Name;
        // Carries the same value as Name, so for "de_AT.UTF-8" both are "AT"; code that fills a
        // RegionInfo must set the two together.
        std::string TwoLetterISORegionName;
    };

    // Every entry in table order, and the same entries by code; built on first use.
    static const std::vector<Country>& All();
    // Iteration follows the codes, not table order: "AD" comes before "AE" and "AF", and "WW" is
    // no longer first. The map is const, so operator[] is unavailable; use find() and test for
    // end(), since at() throws on an unknown code.
    static const std::map<std::string, const Country*>& Countries();

    // The user's region (from LC_ALL / LC_CTYPE / LANG, e.g. "de_AT.UTF-8" -> "AT"); empty when unknown.
    static std::string GetCurrentCulture();
    // None when the culture names no region ("C", "POSIX", "en").
    static std::optional<RegionInfo> GetCurrentRegion();
    // Returns a plain string, so its type cannot say that there is no region. Use
    // GetCurrentRegion() where that case has to be told apart.
    static std::string GetCurrentTwoLetterISORegionName();

    // Not a state, and "WW" is not a code ISO assigns to one. A loop over All() that should list
    // only states has to skip this first entry.
    static const Country& WorldWide();
    static const Country& Afghanistan();
    static const Country& Albania();
    static const Country& Algeria();
    static const Country& Andorra();
    static const Country& Angola();
    static const Country& AntiguaAndBarbuda();
    static const Country& Argentina();
    static const Country& Armenia();
    static const Country& Australia();
    // ISO gives Austria AT and Australia AU, two codes that are easily swapped.
    static const Country& Austria();
    static const Country& Azerbaijan();
    static const Country& Bahamas();
    static const Country& Bahrain();
    static const Country& Bangladesh();
    static const Country& Barbados();
    static const Country& Belarus();
    static const Country& Belgium();
    static const Country& Belize();
    static const Country& Benin();
    static const Country& Bhutan();
    static const Country& Bolivia();
    static const Country& BosniaAndHerzegovina();
    static const Country& Botswana();
    static const Country& Brazil();
    static const Country& Brunei();
    static const Country& Bulgaria();
    static const Country& BurkinaFaso();
    static const Country& Burundi();
    static const Country& CaboVerde();
    static const Country& Cambodia();
    static const Country& Cameroon();
    static const Country& Canada();
    static const Country& CentralAfricanRepublic();
    static const Country& Chad();
    static const Country& Chile();
    static const Country& China();
    static const Country& Colombia();
    static const Country& Comoros();
    // ISO code CG; the Democratic Republic of the Congo is a separate entry with CD, sorted under
    // D rather than beside this one.
    static const Country& Congo();
    static const Country& CostaRica();
    // The identifier drops the accent and apostrophe of the country's name, so match on the code
    // CI rather than on text derived from the accessor.
    static const Country& CoteDIvoire();
    static const Country& Croatia();
    static const Country& Cuba();
    static const Country& Cyprus();
    static const Country& Czechia();
    static const Country& DemocraticRepublicOfTheCongo();
    static const Country& Denmark();
    static const Country& Djibouti();
    // DM in ISO, against DO for the Dominican Republic on the next line.
    static const Country& Dominica();
    static const Country& DominicanRepublic();
    static const Country& Ecuador();
    static const Country& Egypt();
    static const Country& ElSalvador();
    static const Country& EquatorialGuinea();
    static const Country& Eritrea();
    static const Country& Estonia();
    static const Country& Eswatini();
    static const Country& Ethiopia();
    static const Country& Fiji();
    static const Country& Finland();
    static const Country& France();
    static const Country& Gabon();
    static const Country& Gambia();
    static const Country& Georgia();
    // DE, from the country's own name; many ISO codes cannot be guessed from the English one, as
    // with Spain (ES) or Croatia (HR).
    static const Country& Germany();
    static const Country& Ghana();
    static const Country& Greece();
    static const Country& Grenada();
    static const Country& Guatemala();
    // Three entries share this word: Guinea is GN, Guinea-Bissau GW and Equatorial Guinea GQ, so a
    // search by partial name can hit the wrong one.
    static const Country& Guinea();
    static const Country& GuineaBissau();
    static const Country& Guyana();
    static const Country& Haiti();
    // The Vatican's entry, with ISO code VA; it sorts under H because the order follows the
    // English name used here.
    static const Country& HolySee();
    static const Country& Honduras();
    static const Country& Hungary();
    static const Country& Iceland();
    static const Country& India();
    static const Country& Indonesia();
    static const Country& Iran();
    static const Country& Iraq();
    static const Country& Ireland();
    static const Country& Israel();
    static const Country& Italy();
    static const Country& Jamaica();
    static const Country& Japan();
    static const Country& Jordan();
    static const Country& Kazakhstan();
    static const Country& Kenya();
    static const Country& Kiribati();
    static const Country& Kuwait();
    static const Country& Kyrgyzstan();
    static const Country& Laos();
    static const Country& Latvia();
    static const Country& Lebanon();
    static const Country& Lesotho();
    static const Country& Liberia();
    static const Country& Libya();
    static const Country& Liechtenstein();
    static const Country& Lithuania();
    static const Country& Luxembourg();
    static const Country& Madagascar();
    static const Country& Malawi();
    static const Country& Malaysia();
    static const Country& Maldives();
    static const Country& Mali();
    static const Country& Malta();
    static const Country& MarshallIslands();
    // MR in ISO, while Mauritius just below is MU.
    static const Country& Mauritania();
    static const Country& Mauritius();
    static const Country& Mexico();
    static const Country& Micronesia();
    static const Country& Moldova();
    static const Country& Monaco();
    static const Country& Mongolia();
    static const Country& Montenegro();
    static const Country& Morocco();
    static const Country& Mozambique();
    static const Country& Myanmar();
    static const Country& Namibia();
    static const Country& Nauru();
    static const Country& Nepal();
    static const Country& Netherlands();
    static const Country& NewZealand();
    static const Country& Nicaragua();
    // NE in ISO, while Nigeria just below is NG.
    static const Country& Niger();
    static const Country& Nigeria();
    // KP in ISO and sorted under N; South Korea is KR and sorts under S, so the two are far apart
    // in the list.
    static const Country& NorthKorea();
    static const Country& NorthMacedonia();
    static const Country& Norway();
    static const Country& Oman();
    static const Country& Pakistan();
    static const Country& Palau();
    static const Country& Palestine();
    static const Country& Panama();
    static const Country& PapuaNewGuinea();
    static const Country& Paraguay();
    static const Country& Peru();
    static const Country& Philippines();
    static const Country& Poland();
    static const Country& Portugal();
    static const Country& Qatar();
    static const Country& Romania();
    static const Country& Russia();
    static const Country& Rwanda();
    static const Country& SaintKittsAndNevis();
    static const Country& SaintLucia();
    static const Country& SaintVincentAndTheGrenadines();
    static const Country& Samoa();
    static const Country& SanMarino();
    static const Country& SaoTomeAndPrincipe();
    static const Country& SaudiArabia();
    static const Country& Senegal();
    static const Country& Serbia();
    static const Country& Seychelles();
    static const Country& SierraLeone();
    static const Country& Singapore();
    static const Country& Slovakia();
    // SI in ISO, while Slovakia just above is SK.
    static const Country& Slovenia();
    static const Country& SolomonIslands();
    static const Country& Somalia();
    // ZA in ISO, since SA belongs to Saudi Arabia.
    static const Country& SouthAfrica();
    static const Country& SouthKorea();
    static const Country& SouthSudan();
    static const Country& Spain();
    static const Country& SriLanka();
    static const Country& Sudan();
    static const Country& Suriname();
    static const Country& Sweden();
    // CH in ISO, which is not China; China is CN.
    static const Country& Switzerland();
    static const Country& Syria();
    static const Country& Taiwan();
    static const Country& Tajikistan();
    static const Country& Tanzania();
    static const Country& Thailand();
    static const Country& TimorLeste();
    static const Country& Togo();
    static const Country& Tonga();
    static const Country& TrinidadAndTobago();
    static const Country& Tunisia();
    static const Country& Turkey();
    static const Country& Turkmenistan();
    static const Country& Tuvalu();
    static const Country& Uganda();
    static const Country& Ukraine();
    static const Country& UnitedArabEmirates();
    // The ISO code is GB, not UK, so a lookup with "UK" does not find this entry by its standard
    // code.
    static const Country& UnitedKingdom();
    static const Country& UnitedStates();
    static const Country& Uruguay();
    static const Country& Uzbekistan();
    static const Country& Vanuatu();
    static const Country& Venezuela();
    static const Country& Vietnam();
    static const Country& Yemen();
    static const Country& Zambia();
    static const Country& Zimbabwe();
};

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Models::Entities
