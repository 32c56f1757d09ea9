#pragma once

#include "common/center_member/center_member_select_scroll.h"

#include <set>

namespace Orvel {

class ArchiveCharacterModel;

/// The archive's carousel of members.
class ArchiveCharacterScroll final : public Component {
public:
    /// Builds it on the member, or on the first with a badge when `isFocusOnAnyBadge` finds one.
    void Initialize(int centerCharacterId, bool isFocusOnAnyBadge);
    /// It hides until she is in place. For a member who is not listed it stays where it is.
    void JumpTo(int centerCharacterId);
    void UpdatePhotoSelectNumbers(const std::set<int>& characterIds);
    void SetOutsidePosition() { centerMemberSelectScroll->SetOutsidePosition(); }
    void ResetPosition() { centerMemberSelectScroll->ResetPosition(); }
    /// Has every card shown again, badges and all, with each member's rank as it stands now: a step of trust taken
    /// on her page changes her title and what she can take next.
    void OnRefresh();

    bool IsInitialized() const { return isInitialized; }
    bool IsLoading() const { return centerMemberSelectScroll->IsLoading(); }
    /// Empty while the carousel moves.
    Ref<ArchiveCharacterModel> SelectionModel() const;

private:
    void SetupCenterModels(int centerCharacterId, bool isFocusOnAnyBadge);

    Handle<CenterMemberSelectScroll> centerMemberSelectScroll;
    FIELDS(centerMemberSelectScroll)

    CarouselCellModels models;
    bool isInitialized = false;
};

} // namespace Orvel
