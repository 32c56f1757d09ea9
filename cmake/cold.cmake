# The code that the optimised presets compile for size (ORVEL_COLD_OPTIONS), as folders or files from the root of the
# tree: what runs once for a tap, an answer or a screen that opens, a few rows at a frame at most. Screens, dialogs, the
# requests and the records they fill, the launch, the stories' commands and the stand-in spend their time in the engine,
# the stage and the master data below them, which stay at the full level with everything else. Compiled for size, their
# units take some 16 % less processor time (ARCHITECTURE.md, "Build time").
#
# What a frame runs in a feature's folder is hot: the battle replays its log at up to four times the speed, and its
# frame is held to a millisecond of the main thread.
set(ORVEL_COLD_SOURCES
    src/app
    src/common
    src/media
    src/messages
    src/network
    src/title
    src/town
    src/tutorial
    tools/standin
)
# The features' models that a benchmark holds to a multiple of a bare loop are hot too, where size optimisation took them
# past it: the themes' and costumes' models with their badges, and the inventory's lists.
set(ORVEL_HOT_SOURCES
    src/town/battle
    src/town/inventory/inventory_lists.cpp
    src/town/member/badges/style_badge_manager.cpp
    src/town/member/style/style_models.cpp
)
