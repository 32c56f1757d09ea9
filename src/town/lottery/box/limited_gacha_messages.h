#pragma once

namespace Orvel::LimitedGacha {

/// The two faces of the box lottery's view.
NAMED_ENUM(GachaSceneType, Top = 0, Result = 1);

/// A draw button was pressed, on the face it sits on; its button group hands it to that face.
struct ClickGachaMessage {
    int PaymentUnitId = 0;
    LimitedGacha::GachaSceneType CurrentGachaScene{};
};

/// The result face closed: the top comes back, with a new list when asked.
struct ShowGachaTopMessage {
    bool IsRefresh = false;
};

/// A draw was made on the top face: the result face takes over.
struct ShowGachaResultMessage {};

/// The side menu chose a lottery.
struct UpdateSelectSideMenuMessage {
    int Id = 0;
};

/// Every result cell shows its pickup mark and conversion.
struct EnableIconInfoMessage {};

/// The result cell at this index reveals itself.
struct PlayResultIconEffectMessage {
    int Index = 0;
    void Set(int index) { Index = index; }
};

} // namespace Orvel::LimitedGacha
