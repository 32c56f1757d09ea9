#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"
#include "view/view_director.h"

namespace Orvel {

struct ErrorData;
struct PlayerUnsignedSerialListResponse;

/// Takes the links that open the application, and turns one that carries a present code into a present.
///
/// A link is held until the title can act on it. There the player picks a world; the code is then pending, in the
/// stored settings, until that world's home screen has it redeemed.
class DynamicLinkManager final : public Component {
public:
    static constexpr const char* TryingReceiveCodeErrorViewName = "TryingReceiveCodeErrorViewName";
    static constexpr const char* BackToTitleViewName = "BackToTitleViewName";
    static constexpr float ReceivedTaskDelaySeconds = 0.3f;

    using SerialListCallback = std::function<void(const Ref<PlayerUnsignedSerialListResponse>&)>;

    /// From the service locator.
    static Handle<DynamicLinkManager> Instance();

    /// A link is held.
    bool IsExist() const { return !deeplinkUrl.empty(); }
    /// Of the link that is being acted on.
    int CampaignId() const { return campaignId; }

    /// The title is ready for links, and acts on the one that is held.
    void Initialize();
    void ResetInitialize() { isInitialized = false; }
    /// Only https links are taken.
    void OnReceivedUrl(const std::string& url);

    /// Asks where the held code can be used. A code that the server refuses is explained and forgotten.
    void RequestSerialList(Owner owner, SerialListCallback onResponse, std::function<void()> onClosedErrorDialog);
    /// Makes the held code the pending one.
    void CreateCache(int worldId);
    /// Redeems the pending code, if it is for the current world.
    void CheckSerialCode(Owner owner, std::function<void()> onFinish);

    /// Each opening of the dialog that asks where to use the held code, to hear how it is left.
    Stream<PushedView> OnSerialPresentOpened() const { return serialPresentOpened; }

    /// Forgets the held link.
    void ClearUrl();
    /// Forgets the pending code too.
    void Clear();

    void OnWake() override;

private:
    void OnDynamicLink(const std::string& url);
    /// Answers false, after telling the player where that helps, while a link cannot be taken.
    bool CanHoldLink();
    Routine ReceivedTask();
    void Setup();
    /// Answers whether the present-code dialog was opened for it.
    bool ActOn(const std::string& url);
    void OnErrorHandle(const ErrorData& error, std::function<void()> onClosed);

    std::string deeplinkUrl;
    bool isInitialized = false;
    Subscription firstLink;
    RoutineHandle runReceivedTask;
    int campaignId = 0;
    std::string serialCode;
    Subject<PushedView> serialPresentOpened;
};

} // namespace Orvel
