#pragma once

namespace Orvel {

/// Chooses which column of the text table is shown.
class Locale {
public:
    enum class LanguageType { Japanese, English };

    static Locale Current;

    constexpr explicit Locale(LanguageType language) : languageType(language) {}

    LanguageType Language() const { return languageType; }
    void ChangeLanguage(LanguageType language) { languageType = language; }

private:
    LanguageType languageType;
};

inline constinit Locale Locale::Current(LanguageType::Japanese);

} // namespace Orvel
