#include "framework/services/backend/Country.h"

#include <cstdlib>

namespace Zelt::Framework::Services::ZeltBackendBase::Models::Entities {

const std::vector<Country>& Country::All() {
    static const std::vector<Country> table{
        {"World Wide", "World Wide", "WW"},
        {"Afghanistan", "افغانستان", "AF"},
        {"Albania", "Shqipëria", "AL"},
        {"Algeria", "الجزائر", "DZ"},
        {"Andorra", "Andorra", "AD"},
        {"Angola", "Angola", "AO"},
        {"Antigua and Barbuda", "Antigua and Barbuda", "AG"},
        {"Argentina", "Argentina", "AR"},
        {"Armenia", "Հայաստան", "AM"},
        {"Australia", "Australia", "AU"},
        {"Austria", "Österreich", "AT"},
        {"Azerbaijan", "Azərbaycan", "AZ"},
        {"Bahamas", "Bahamas", "BS"},
        {"Bahrain", "البحرين", "BH"},
        {"Bangladesh", "বাংলাদেশ", "BD"},
        {"Barbados", "Barbados", "BB"},
        {"Belarus", "Беларусь", "BY"},
        {"Belgium", "België", "BE"},
        {"Belize", "Belize", "BZ"},
        {"Benin", "Bénin", "BJ"},
        {"Bhutan", "འབྲུག་ཡུལ", "BT"},
        {"Bolivia", "Bolivia", "BO"},
        {"Bosnia and Herzegovina", "Bosna i Hercegovina", "BA"},
        {"Botswana", "Botswana", "BW"},
        {"Brazil", "Brasil", "BR"},
        {"Brunei", "Brunei", "BN"},
        {"Bulgaria", "България", "BG"},
        {"Burkina Faso", "Burkina Faso", "BF"},
        {"Burundi", "Burundi", "BI"},
        {"Cabo Verde", "Cabo Verde", "CV"},
        {"Cambodia", "កម្ពុជា", "KH"},
        {"Cameroon", "Cameroun", "CM"},
        {"Canada", "Canada", "CA"},
        {"Central African Republic", "Centrafrique", "CF"},
        {"Chad", "Tchad", "TD"},
        {"Chile", "Chile", "CL"},
        {"China", "中国", "CN"},
        {"Colombia", "Colombia", "CO"},
        {"Comoros", "Comores", "KM"},
        {"Congo", "Congo", "CG"},
        {"Costa Rica", "Costa Rica", "CR"},
        {"Cote d'Ivoire", "Côte d'Ivoire", "CI"},
        {"Croatia", "Hrvatska", "HR"},
        {"Cuba", "Cuba", "CU"},
        {"Cyprus", "Κύπρος", "CY"},
        {"Czechia", "Česko", "CZ"},
        {"Democratic Republic of the Congo", "République démocratique du Congo", "CD"},
        {"Denmark", "Danmark", "DK"},
        {"Djibouti", "Djibouti", "DJ"},
        {"Dominica", "Dominica", "DM"},
        {"Dominican Republic", "República Dominicana", "DO"},
        {"Ecuador", "Ecuador", "EC"},
        {"Egypt", "مصر", "EG"},
        {"El Salvador", "El Salvador", "SV"},
        {"Equatorial Guinea", "Guinea Ecuatorial", "GQ"},
        {"Eritrea", "ኤርትራ", "ER"},
        {"Estonia", "Eesti", "EE"},
        {"Eswatini", "eSwatini", "SZ"},
        {"Ethiopia", "ኢትዮጵያ", "ET"},
        {"Fiji", "Viti", "FJ"},
        {"Finland", "Suomi", "FI"},
        {"France", "France", "FR"},
        {"Gabon", "Gabon", "GA"},
        {"Gambia", "Gambia", "GM"},
        {"Georgia", "საქართველო", "GE"},
        {"Germany", "Deutschland", "DE"},
        {"Ghana", "Ghana", "GH"},
        {"Greece", "Ελλάδα", "GR"},
        {"Grenada", "Grenada", "GD"},
        {"Guatemala", "Guatemala", "GT"},
        {"Guinea", "Guinée", "GN"},
        {"Guinea-Bissau", "Guiné-Bissau", "GW"},
        {"Guyana", "Guyana", "GY"},
        {"Haiti", "Haïti", "HT"},
        {"Holy See", "Città del Vaticano", "VA"},
        {"Honduras", "Honduras", "HN"},
        {"Hungary", "Magyarország", "HU"},
        {"Iceland", "Ísland", "IS"},
        {"India", "भारत", "IN"},
        {"Indonesia", "Indonesia", "ID"},
        {"Iran", "ایران", "IR"},
        {"Iraq", "العراق", "IQ"},
        {"Ireland", "Éire", "IE"},
        {"Israel", "ישראל", "IL"},
        {"Italy", "Italia", "IT"},
        {"Jamaica", "Jamaica", "JM"},
        {"Japan", "日本", "JP"},
        {"Jordan", "الأردن", "JO"},
        {"Kazakhstan", "Қазақстан", "KZ"},
        {"Kenya", "Kenya", "KE"},
        {"Kiribati", "Kiribati", "KI"},
        {"Kuwait", "الكويت", "KW"},
        {"Kyrgyzstan", "Кыргызстан", "KG"},
        {"Laos", "ລາວ", "LA"},
        {"Latvia", "Latvija", "LV"},
        {"Lebanon", "لبنان", "LB"},
        {"Lesotho", "Lesotho", "LS"},
        {"Liberia", "Liberia", "LR"},
        {"Libya", "ليبيا", "LY"},
        {"Liechtenstein", "Liechtenstein", "LI"},
        {"Lithuania", "Lietuva", "LT"},
        {"Luxembourg", "Lëtzebuerg", "LU"},
        {"Madagascar", "Madagasikara", "MG"},
        {"Malawi", "Malaŵi", "MW"},
        {"Malaysia", "Malaysia", "MY"},
        {"Maldives", "ދިވެހިރާއްޖެ", "MV"},
        {"Mali", "Mali", "ML"},
        {"Malta", "Malta", "MT"},
        {"Marshall Islands", "Aorōkin M̧ajeļ", "MH"},
        {"Mauritania", "موريتانيا", "MR"},
        {"Mauritius", "Maurice", "MU"},
        {"Mexico", "México", "MX"},
        {"Micronesia", "Micronesia", "FM"},
        {"Moldova", "Moldova", "MD"},
        {"Monaco", "Monaco", "MC"},
        {"Mongolia", "Монгол Улс", "MN"},
        {"Montenegro", "Crna Gora", "ME"},
        {"Morocco", "المغرب", "MA"},
        {"Mozambique", "Moçambique", "MZ"},
        {"Myanmar", "မြန်မာ", "MM"},
        {"Namibia", "Namibia", "NA"},
        {"Nauru", "Naoero", "NR"},
        {"Nepal", "नेपाल", "NP"},
        {"Netherlands", "Nederland", "NL"},
        {"New Zealand", "Aotearoa", "NZ"},
        {"Nicaragua", "Nicaragua", "NI"},
        {"Niger", "Niger", "NE"},
        {"Nigeria", "Nigeria", "NG"},
        {"North Korea", "조선", "KP"},
        {"North Macedonia", "Северна Македонија", "MK"},
        {"Norway", "Norge", "NO"},
        {"Oman", "عمان", "OM"},
        {"Pakistan", "پاکستان", "PK"},
        {"Palau", "Belau", "PW"},
        {"Palestine", "فلسطين", "PS"},
        {"Panama", "Panamá", "PA"},
        {"Papua New Guinea", "Papua Niugini", "PG"},
        {"Paraguay", "Paraguái", "PY"},
        {"Peru", "Perú", "PE"},
        {"Philippines", "Pilipinas", "PH"},
        {"Poland", "Polska", "PL"},
        {"Portugal", "Portugal", "PT"},
        {"Qatar", "قطر", "QA"},
        {"Romania", "România", "RO"},
        {"Russia", "Россия", "RU"},
        {"Rwanda", "Rwanda", "RW"},
        {"Saint Kitts and Nevis", "Saint Kitts and Nevis", "KN"},
        {"Saint Lucia", "Saint Lucia", "LC"},
        {"Saint Vincent and the Grenadines", "Saint Vincent and the Grenadines", "VC"},
        {"Samoa", "Sāmoa", "WS"},
        {"San Marino", "San Marino", "SM"},
        {"Sao Tome and Principe", "São Tomé e Príncipe", "ST"},
        {"Saudi Arabia", "السعودية", "SA"},
        {"Senegal", "Sénégal", "SN"},
        {"Serbia", "Србија", "RS"},
        {"Seychelles", "Sesel", "SC"},
        {"Sierra Leone", "Sierra Leone", "SL"},
        {"Singapore", "Singapore", "SG"},
        {"Slovakia", "Slovensko", "SK"},
        {"Slovenia", "Slovenija", "SI"},
        {"Solomon Islands", "Solomon Islands", "SB"},
        {"Somalia", "Soomaaliya", "SO"},
        {"South Africa", "South Africa", "ZA"},
        {"South Korea", "대한민국", "KR"},
        {"South Sudan", "South Sudan", "SS"},
        {"Spain", "España", "ES"},
        {"Sri Lanka", "ශ්‍රී ලංකාව", "LK"},
        {"Sudan", "السودان", "SD"},
        {"Suriname", "Suriname", "SR"},
        {"Sweden", "Sverige", "SE"},
        {"Switzerland", "Schweiz", "CH"},
        {"Syria", "سوريا", "SY"},
        {"Taiwan", "臺灣", "TW"},
        {"Tajikistan", "Тоҷикистон", "TJ"},
        {"Tanzania", "Tanzania", "TZ"},
        {"Thailand", "ประเทศไทย", "TH"},
        {"Timor-Leste", "Timor-Leste", "TL"},
        {"Togo", "Togo", "TG"},
        {"Tonga", "Tonga", "TO"},
        {"Trinidad and Tobago", "Trinidad and Tobago", "TT"},
        {"Tunisia", "تونس", "TN"},
        {"Turkey", "Türkiye", "TR"},
        {"Turkmenistan", "Türkmenistan", "TM"},
        {"Tuvalu", "Tuvalu", "TV"},
        {"Uganda", "Uganda", "UG"},
        {"Ukraine", "Україна", "UA"},
        {"United Arab Emirates", "الإمارات", "AE"},
        {"United Kingdom", "United Kingdom", "GB"},
        {"United States", "United States", "US"},
        {"Uruguay", "Uruguay", "UY"},
        {"Uzbekistan", "Oʻzbekiston", "UZ"},
        {"Vanuatu", "Vanuatu", "VU"},
        {"Venezuela", "Venezuela", "VE"},
        {"Vietnam", "Việt Nam", "VN"},
        {"Yemen", "اليمن", "YE"},
        {"Zambia", "Zambia", "ZM"},
        {"Zimbabwe", "Zimbabwe", "ZW"}
    };
    return table;
}

const std::map<std::string, const Country*>& Country::Countries() {
    static const std::map<std::string, const Country*> byCode = [] {
        std::map<std::string, const Country*> m;
        for (const Country& c : All()) m.emplace(c.Code, &c);
        return m;
    }();
    return byCode;
}

std::string Country::GetCurrentCulture() {
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            std::string s(v);
            return s.substr(0, s.find_first_of(".@"));
        }
    }
    return "";
}

std::optional<Country::RegionInfo> Country::GetCurrentRegion() {
    const std::string culture = GetCurrentCulture();
    const auto sep = culture.find_first_of("_-");
    if (sep == std::string::npos || culture.size() < sep + 3) return std::nullopt;
    std::string region = culture.substr(sep + 1, 2);
    for (char& ch : region) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    return RegionInfo{region, region};
}

std::string Country::GetCurrentTwoLetterISORegionName() {
    const auto region = GetCurrentRegion();
    return region ? region->TwoLetterISORegionName : "";
}

const Country& Country::WorldWide() { return All()[0]; }
const Country& Country::Afghanistan() { return All()[1]; }
const Country& Country::Albania() { return All()[2]; }
const Country& Country::Algeria() { return All()[3]; }
const Country& Country::Andorra() { return All()[4]; }
const Country& Country::Angola() { return All()[5]; }
const Country& Country::AntiguaAndBarbuda() { return All()[6]; }
const Country& Country::Argentina() { return All()[7]; }
const Country& Country::Armenia() { return All()[8]; }
const Country& Country::Australia() { return All()[9]; }
const Country& Country::Austria() { return All()[10]; }
const Country& Country::Azerbaijan() { return All()[11]; }
const Country& Country::Bahamas() { return All()[12]; }
const Country& Country::Bahrain() { return All()[13]; }
const Country& Country::Bangladesh() { return All()[14]; }
const Country& Country::Barbados() { return All()[15]; }
const Country& Country::Belarus() { return All()[16]; }
const Country& Country::Belgium() { return All()[17]; }
const Country& Country::Belize() { return All()[18]; }
const Country& Country::Benin() { return All()[19]; }
const Country& Country::Bhutan() { return All()[20]; }
const Country& Country::Bolivia() { return All()[21]; }
const Country& Country::BosniaAndHerzegovina() { return All()[22]; }
const Country& Country::Botswana() { return All()[23]; }
const Country& Country::Brazil() { return All()[24]; }
const Country& Country::Brunei() { return All()[25]; }
const Country& Country::Bulgaria() { return All()[26]; }
const Country& Country::BurkinaFaso() { return All()[27]; }
const Country& Country::Burundi() { return All()[28]; }
const Country& Country::CaboVerde() { return All()[29]; }
const Country& Country::Cambodia() { return All()[30]; }
const Country& Country::Cameroon() { return All()[31]; }
const Country& Country::Canada() { return All()[32]; }
const Country& Country::CentralAfricanRepublic() { return All()[33]; }
const Country& Country::Chad() { return All()[34]; }
const Country& Country::Chile() { return All()[35]; }
const Country& Country::China() { return All()[36]; }
const Country& Country::Colombia() { return All()[37]; }
const Country& Country::Comoros() { return All()[38]; }
const Country& Country::Congo() { return All()[39]; }
const Country& Country::CostaRica() { return All()[40]; }
const Country& Country::CoteDIvoire() { return All()[41]; }
const Country& Country::Croatia() { return All()[42]; }
const Country& Country::Cuba() { return All()[43]; }
const Country& Country::Cyprus() { return All()[44]; }
const Country& Country::Czechia() { return All()[45]; }
const Country& Country::DemocraticRepublicOfTheCongo() { return All()[46]; }
const Country& Country::Denmark() { return All()[47]; }
const Country& Country::Djibouti() { return All()[48]; }
const Country& Country::Dominica() { return All()[49]; }
const Country& Country::DominicanRepublic() { return All()[50]; }
const Country& Country::Ecuador() { return All()[51]; }
const Country& Country::Egypt() { return All()[52]; }
const Country& Country::ElSalvador() { return All()[53]; }
const Country& Country::EquatorialGuinea() { return All()[54]; }
const Country& Country::Eritrea() { return All()[55]; }
const Country& Country::Estonia() { return All()[56]; }
const Country& Country::Eswatini() { return All()[57]; }
const Country& Country::Ethiopia() { return All()[58]; }
const Country& Country::Fiji() { return All()[59]; }
const Country& Country::Finland() { return All()[60]; }
const Country& Country::France() { return All()[61]; }
const Country& Country::Gabon() { return All()[62]; }
const Country& Country::Gambia() { return All()[63]; }
const Country& Country::Georgia() { return All()[64]; }
const Country& Country::Germany() { return All()[65]; }
const Country& Country::Ghana() { return All()[66]; }
const Country& Country::Greece() { return All()[67]; }
const Country& Country::Grenada() { return All()[68]; }
const Country& Country::Guatemala() { return All()[69]; }
const Country& Country::Guinea() { return All()[70]; }
const Country& Country::GuineaBissau() { return All()[71]; }
const Country& Country::Guyana() { return All()[72]; }
const Country& Country::Haiti() { return All()[73]; }
const Country& Country::HolySee() { return All()[74]; }
const Country& Country::Honduras() { return All()[75]; }
const Country& Country::Hungary() { return All()[76]; }
const Country& Country::Iceland() { return All()[77]; }
const Country& Country::India() { return All()[78]; }
const Country& Country::Indonesia() { return All()[79]; }
const Country& Country::Iran() { return All()[80]; }
const Country& Country::Iraq() { return All()[81]; }
const Country& Country::Ireland() { return All()[82]; }
const Country& Country::Israel() { return All()[83]; }
const Country& Country::Italy() { return All()[84]; }
const Country& Country::Jamaica() { return All()[85]; }
const Country& Country::Japan() { return All()[86]; }
const Country& Country::Jordan() { return All()[87]; }
const Country& Country::Kazakhstan() { return All()[88]; }
const Country& Country::Kenya() { return All()[89]; }
const Country& Country::Kiribati() { return All()[90]; }
const Country& Country::Kuwait() { return All()[91]; }
const Country& Country::Kyrgyzstan() { return All()[92]; }
const Country& Country::Laos() { return All()[93]; }
const Country& Country::Latvia() { return All()[94]; }
const Country& Country::Lebanon() { return All()[95]; }
const Country& Country::Lesotho() { return All()[96]; }
const Country& Country::Liberia() { return All()[97]; }
const Country& Country::Libya() { return All()[98]; }
const Country& Country::Liechtenstein() { return All()[99]; }
const Country& Country::Lithuania() { return All()[100]; }
const Country& Country::Luxembourg() { return All()[101]; }
const Country& Country::Madagascar() { return All()[102]; }
const Country& Country::Malawi() { return All()[103]; }
const Country& Country::Malaysia() { return All()[104]; }
const Country& Country::Maldives() { return All()[105]; }
const Country& Country::Mali() { return All()[106]; }
const Country& Country::Malta() { return All()[107]; }
const Country& Country::MarshallIslands() { return All()[108]; }
const Country& Country::Mauritania() { return All()[109]; }
const Country& Country::Mauritius() { return All()[110]; }
const Country& Country::Mexico() { return All()[111]; }
const Country& Country::Micronesia() { return All()[112]; }
const Country& Country::Moldova() { return All()[113]; }
const Country& Country::Monaco() { return All()[114]; }
const Country& Country::Mongolia() { return All()[115]; }
const Country& Country::Montenegro() { return All()[116]; }
const Country& Country::Morocco() { return All()[117]; }
const Country& Country::Mozambique() { return All()[118]; }
const Country& Country::Myanmar() { return All()[119]; }
const Country& Country::Namibia() { return All()[120]; }
const Country& Country::Nauru() { return All()[121]; }
const Country& Country::Nepal() { return All()[122]; }
const Country& Country::Netherlands() { return All()[123]; }
const Country& Country::NewZealand() { return All()[124]; }
const Country& Country::Nicaragua() { return All()[125]; }
const Country& Country::Niger() { return All()[126]; }
const Country& Country::Nigeria() { return All()[127]; }
const Country& Country::NorthKorea() { return All()[128]; }
const Country& Country::NorthMacedonia() { return All()[129]; }
const Country& Country::Norway() { return All()[130]; }
const Country& Country::Oman() { return All()[131]; }
const Country& Country::Pakistan() { return All()[132]; }
const Country& Country::Palau() { return All()[133]; }
const Country& Country::Palestine() { return All()[134]; }
const Country& Country::Panama() { return All()[135]; }
const Country& Country::PapuaNewGuinea() { return All()[136]; }
const Country& Country::Paraguay() { return All()[137]; }
const Country& Country::Peru() { return All()[138]; }
const Country& Country::Philippines() { return All()[139]; }
const Country& Country::Poland() { return All()[140]; }
const Country& Country::Portugal() { return All()[141]; }
const Country& Country::Qatar() { return All()[142]; }
const Country& Country::Romania() { return All()[143]; }
const Country& Country::Russia() { return All()[144]; }
const Country& Country::Rwanda() { return All()[145]; }
const Country& Country::SaintKittsAndNevis() { return All()[146]; }
const Country& Country::SaintLucia() { return All()[147]; }
const Country& Country::SaintVincentAndTheGrenadines() { return All()[148]; }
const Country& Country::Samoa() { return All()[149]; }
const Country& Country::SanMarino() { return All()[150]; }
const Country& Country::SaoTomeAndPrincipe() { return All()[151]; }
const Country& Country::SaudiArabia() { return All()[152]; }
const Country& Country::Senegal() { return All()[153]; }
const Country& Country::Serbia() { return All()[154]; }
const Country& Country::Seychelles() { return All()[155]; }
const Country& Country::SierraLeone() { return All()[156]; }
const Country& Country::Singapore() { return All()[157]; }
const Country& Country::Slovakia() { return All()[158]; }
const Country& Country::Slovenia() { return All()[159]; }
const Country& Country::SolomonIslands() { return All()[160]; }
const Country& Country::Somalia() { return All()[161]; }
const Country& Country::SouthAfrica() { return All()[162]; }
const Country& Country::SouthKorea() { return All()[163]; }
const Country& Country::SouthSudan() { return All()[164]; }
const Country& Country::Spain() { return All()[165]; }
const Country& Country::SriLanka() { return All()[166]; }
const Country& Country::Sudan() { return All()[167]; }
const Country& Country::Suriname() { return All()[168]; }
const Country& Country::Sweden() { return All()[169]; }
const Country& Country::Switzerland() { return All()[170]; }
const Country& Country::Syria() { return All()[171]; }
const Country& Country::Taiwan() { return All()[172]; }
const Country& Country::Tajikistan() { return All()[173]; }
const Country& Country::Tanzania() { return All()[174]; }
const Country& Country::Thailand() { return All()[175]; }
const Country& Country::TimorLeste() { return All()[176]; }
const Country& Country::Togo() { return All()[177]; }
const Country& Country::Tonga() { return All()[178]; }
const Country& Country::TrinidadAndTobago() { return All()[179]; }
const Country& Country::Tunisia() { return All()[180]; }
const Country& Country::Turkey() { return All()[181]; }
const Country& Country::Turkmenistan() { return All()[182]; }
const Country& Country::Tuvalu() { return All()[183]; }
const Country& Country::Uganda() { return All()[184]; }
const Country& Country::Ukraine() { return All()[185]; }
const Country& Country::UnitedArabEmirates() { return All()[186]; }
const Country& Country::UnitedKingdom() { return All()[187]; }
const Country& Country::UnitedStates() { return All()[188]; }
const Country& Country::Uruguay() { return All()[189]; }
const Country& Country::Uzbekistan() { return All()[190]; }
const Country& Country::Vanuatu() { return All()[191]; }
const Country& Country::Venezuela() { return All()[192]; }
const Country& Country::Vietnam() { return All()[193]; }
const Country& Country::Yemen() { return All()[194]; }
const Country& Country::Zambia() { return All()[195]; }
const Country& Country::Zimbabwe() { return All()[196]; }

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Models::Entities
