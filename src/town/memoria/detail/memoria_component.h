#pragma once

#include "base/ref.h"
#include "common/widgets/members/memoria_skill_detail.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"
#include "network/apis/cards/limited_type.h"

namespace Orvel {

class CommonMemoriaBonus;
class CommonTitleParameterSet;
class MemoriaThumbnail;
class Text;
class UILocalizationText;
struct MemoriaMemoria;
struct MemoriaSkillMappingData;

namespace Memoria {

/// Which of a card's skills an awakening strengthens or opens.
struct MemoriaSkillMappingModel {
    Row<MemoriaSkillMappingData> MemoriaSkillMapping;
    Orvel::SkillBadgeType SkillBadgeType = Orvel::SkillBadgeType::None;

    /// One for each skill that the card has at `afterAwakeningCount`, compared slot by slot with those at
    /// `beforeAwakeningCount`. Empty for a card that the tables lack.
    static std::vector<MemoriaSkillMappingModel> Create(int memoriaId, int beforeAwakeningCount,
                                                        int afterAwakeningCount);
};

/// A page of the memoria detail dialog, which shows one card.
class MemoriaComponent : public Component {
public:
    /// The page's tab shows a badge.
    virtual bool IsBadge() const { return false; }
    /// A fragment or a bonus's example is shown as a card at its best, with nothing to do.
    virtual void Setup(const Ref<MemoriaMemoria>& model, bool isFragment, bool isBonus, int equipmentTargetUnitId) = 0;
    virtual void UpdateUI() = 0;
    virtual void UpdateItemsByUpdatedWallet() {}
    /// As the page comes into sight: hides the wallet bar unless the page needs it.
    virtual void ActivateContent();

    bool DisableFavoriteIcon = false;
};

/// The rows of a card's skills. More rows are copied from the first as a card needs them.
class MemoriaSkills final : public Component {
public:
    /// With no badge types, none shows a badge.
    void Setup(int awakeningCount, const Rows<MemoriaSkillMappingData>* skillMappings,
               const std::vector<SkillBadgeType>& skillBadgeTypes, bool isFragment, bool isDisableHeader);

private:
    std::vector<Handle<MemoriaSkillDetail>> details;
    OptionalHandle<EngineObject> headerObject;
    FIELDS(details, headerObject)
};

/// The information page: the card's name, its series, what it raises and its skills.
class MemoriaScroll final : public MemoriaComponent {
public:
    void Setup(const Ref<MemoriaMemoria>& model, bool isFragment, bool isBonus, int equipmentTargetUnitId) override;
    void UpdateUI() override;

    /// Skills that need a further awakening are left out.
    bool IsShowAwakenMemoriaSkillsOnly = false;

private:
    Handle<EngineObject> fragmentObject;
    Handle<UILocalizationText> nameText;
    Handle<UILocalizationText> seriesText;
    Handle<CommonTitleParameterSet> baseParameterSet;
    Handle<CommonTitleParameterSet> additionalStatus;
    Handle<MemoriaSkills> skills;
    Handle<EngineObject> favoriteIcon;
    FIELDS(fragmentObject, nameText, seriesText, baseParameterSet, additionalStatus, skills, favoriteIcon)

    Ref<MemoriaMemoria> model;
    int equipmentTargetUnitId = 0;
};

/// The head of a card's description: its picture, name, level, score and series, and its marks.
class MemoriaName final : public Component {
public:
    void Setup(const MemoriaMemoria& model, LimitedType limitedType);

private:
    Handle<CommonMemoriaBonus> commonMemoriaBonus;
    Handle<MemoriaThumbnail> thumbnail;
    Handle<UILocalizationText> titleText;
    Handle<UILocalizationText> levelText;
    Handle<UILocalizationText> scoreText;
    Handle<UILocalizationText> seriesText;
    Handle<EngineObject> favoriteIcon;
    FIELDS(commonMemoriaBonus, thumbnail, titleText, levelText, scoreText, seriesText, favoriteIcon)
};

/// A card in full, or a word that there is none.
class MemoriaDetails final : public Component {
public:
    void Setup(const Ref<MemoriaMemoria>& model, int equipmentTargetUnitId, LimitedType limitedType);

private:
    Handle<EngineObject> rootObject;
    Handle<EngineObject> emptyObject;
    Handle<MemoriaName> memoriaName;
    Handle<MemoriaScroll> memoriaScroll;
    FIELDS(rootObject, emptyObject, memoriaName, memoriaScroll)
};

} // namespace Memoria
} // namespace Orvel
