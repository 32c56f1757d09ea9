#pragma once

#include "base/colour.h"
#include "base/time/date_time.h"
#include "engine/scene/component.h"
#include "engine/services/device.h"

namespace Orvel {

class Image;
class Text;

class HeaderBattery final : public Component {
public:
    static constexpr int RedLevelPercentage = 20;

    void UpdateView();
    void UpdateBatteryCharging();

private:
    Color green;
    Color red;
    Handle<Image> batteryImage;
    Handle<EngineObject> chargingImage;
    OptionalHandle<Text> batteryText;
    FIELDS(green, red, batteryImage, chargingImage, batteryText)

    float batteryLevel = 0;
};

/// The strip with the server's date and time, the network and the battery.
class HeaderStatus final : public Component {
public:
    static constexpr std::string_view TimeFormat = "HH:mm";
    static constexpr double UpdateTimeTextTime = 1;
    static constexpr double UpdateBatteryStatusTime = 5;

    void UpdateTimeText();

    void OnWake() override;

private:
    void UpdateNetworkStatusView();

    /// In the order of `NetworkReachability`.
    std::vector<Handle<EngineObject>> networkStatusIcons;
    Handle<HeaderBattery> batteryStatus;
    Handle<Text> timeText;
    OptionalHandle<Text> dateTMP;
    OptionalHandle<Text> timeTMP;
    FIELDS(networkStatusIcons, batteryStatus, timeText, dateTMP, timeTMP)

    std::optional<NetworkReachability> internetReachability;
    std::string shownTime;
    DateTime currentDate;
};

/// The rank in three digits or more, with the leading zeros left pale.
class FooterPlayerRank final : public Component {
public:
    void OnUpdateView(int rank);

private:
    Handle<Text> rankText;
    Color richTextColor;
    /// One more is shown for each digit.
    std::vector<Handle<EngineObject>> effects;
    FIELDS(rankText, richTextColor, effects)
};

/// Two counters that can count up or down to a new amount.
class PlayerWallet final : public Component {
public:
    void OnUpdateMoney(int64_t targetValue, bool isAnimated)
    {
        Count(moneyText, currentMoney, targetValue, isAnimated);
    }
    void OnUpdateCoin(int targetValue, bool isAnimated) { Count(coinText, currentCoin, targetValue, isAnimated); }

    void OnWake() override;

private:
    void Count(const Handle<Text>& text, int64_t& current, int64_t target, bool isAnimated);

    Handle<Text> moneyText;
    Handle<Text> coinText;
    float duration = 1;
    std::string numberSeparatorKey = "number_separator";
    FIELDS(moneyText, coinText, duration, numberSeparatorKey)

    int64_t currentMoney = 0;
    int64_t currentCoin = 0;
};

} // namespace Orvel
