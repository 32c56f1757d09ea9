#pragma once

#include "common/battle_log/log_line.h"
#include "engine/reactive/stream.h"
#include "engine/tween/tween.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CanvasGroup;
class EventTrigger;
class InfiniteGridScroll;

/// The card by which a guild war's log shows two teams meeting.
class VersusLogCell : public Component {
public:
    virtual void Setup(const Ref<GvgBattleLogInfo>& info) = 0;
    float Height() const { return GetRectTransform()->Size().y; }

protected:
    /// Has the list report the fight of this line as one whose detail is asked for.
    void ReportDetailTap() const;
};

/// One line of either list.
class LogCell final : public VariableScrollSizeCell {
public:
    using Parameter = LogLine;
    using ParameterType = LogLineType;

    void Setup(const LogLine& line);
    /// Of the line that it shows.
    float Height() const { return height; }
    /// It shows a guild war's versus card.
    bool IsVersusCard() const { return versusLogCell && versusLogCell->IsActiveSelf(); }
    /// Of a line that no cell shows yet.
    float GetHeight(const LogLine& line) const;
    void SetPositionY(float y);
    /// Its contents hang from its top, so its own size does not matter.
    void SetSize(Vector2) override {}
    /// Added when first asked for, and kept: the lists fade their cells by it at every frame.
    CanvasGroup& FadeGroup();

private:
    OptionalHandle<RectTransform> turnRT;
    OptionalHandle<Text> turnNumberText;
    Handle<Text> logText;
    int logTextVariableLine = 2;
    float logTextLineHeightDiff = 27;
    OptionalHandle<VersusLogCell> versusLogCellPrototype;
    FIELDS(turnRT, turnNumberText, logText, logTextVariableLine, logTextLineHeightDiff, versusLogCellPrototype)

    float height = 0;
    Handle<VersusLogCell> versusLogCell;
    Handle<CanvasGroup> fadeGroup;
};

/// Every line so far. It follows the newest, except while the player is scrolling it and for a moment afterwards.
class DetailLogList final : public Component {
public:
    void Initialize();
    /// The line waits until the list is shown and following.
    void PushLog(const LogLine& line);
    void PushLog(const LogLine& line, float height);
    void Clear();
    bool HasAnyLog() const { return !reserveLogs.empty() || !contentLogs.empty(); }
    /// The fight of each versus line whose detail is tapped.
    Stream<Ref<GvgBattleLogInfo>> OnVersusDetailTapped() const;
    /// Goes back to following at once.
    void EndTouchLogTimer();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    /// Fades the line of text that the window's top edge cuts, as the simple list does.
    void OnLateUpdate() override;

private:
    struct LogInfo {
        LogLine Parameter;
        float Height = 0;
    };

    void Refresh(bool isMove);
    void Move(float distance);
    void WatchTouch();
    void OnPointerDown();
    void StartTouchLogTimer();
    /// Lets go of the rows of a window that is hidden, closed or under another screen: its lines wait as new ones do,
    /// and are laid out again when it shows.
    void ReleaseRows();
    float PositionY() const { return contentRectTransform->AnchoredPosition().y; }

    /// In units a frame.
    float endScrollThreshold = 0.1f;
    float touchLogValidSeconds = 1;
    float moveSeconds = 0.1f;
    /// How much of a line the window's top edge hides before the line is gone.
    float topFadeLength = 8;
    Handle<InfiniteGridScroll> scroll;
    Handle<EventTrigger> pointerDownTrigger;
    FIELDS(endScrollThreshold, touchLogValidSeconds, moveSeconds, topFadeLength, scroll, pointerDownTrigger)

    /// Empty until it is initialised.
    Handle<RectTransform> contentRectTransform;
    float cellWidth = 0;
    float beforePositionY = 0;
    bool isTouch = false;
    /// It follows new lines.
    bool isScrollMode = false;
    bool isMoving = false;
    bool isRefresh = false;
    bool isClear = false;
    Lifetime touchLogTimer;
    Tween move;
    float moveTargetY = 0;
    std::vector<LogInfo> reserveLogs;
    std::vector<LogInfo> contentLogs;
};

/// The latest lines, which slide up as new ones come. Its cells are made once and go round.
class SimpleLogList final : public Component {
public:
    void Initialize();
    Handle<LogCell> PushLog(const LogLine& line, bool isReposition);
    void Clear();
    int MaxCellCount() const { return maxCellCount; }

    void OnLateUpdate() override;

private:
    Handle<LogCell> TakeCell();
    void PutLogs(float offset);
    /// A line that its viewport's top edge cuts fades as it goes, and is gone once that edge hides this much of it.
    void FadeAtTheTop() const;

    int maxCellCount = 50;
    int spacing = 12;
    float moveSeconds = 0.1f;
    float topFadeLength = 8;
    /// It stands on the bottom edge of its viewport.
    Handle<RectTransform> content;
    Handle<LogCell> cellPrototype;
    FIELDS(maxCellCount, spacing, moveSeconds, topFadeLength, content, cellPrototype)

    /// Oldest first.
    std::vector<Handle<LogCell>> cellList;
    /// Shows the line that was dropped last, until that has slid out of sight.
    Handle<LogCell> despawnReserveCell;
    Tween move;
};

} // namespace Orvel
