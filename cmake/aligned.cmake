# The benchmarks, and the code whose speed a benchmark holds to a multiple of a bare loop (bench/figures.txt), as folders
# or files from the root of the tree. The optimised presets start each of their functions on a cache line
# of its own (ORVEL_ALIGNED_OPTIONS), so that a loop lies across the lines as its own code puts it, whatever the objects
# linked before it: a rebuild that moved other code by a few bytes moved a hundred callbacks from 162 ns to 193 ns (README.md).
set(ORVEL_ALIGNED_SOURCES
    bench
    src/base/json
    src/base/numbers/random.cpp
    src/common/badges/archive_badge_manager.cpp
    src/engine/reactive
    src/town/event/ranking/game_event_ranking_models.cpp
    src/town/member/battle_state_filter.cpp
    src/town/member/library/arcanum_sort_filter.cpp
    src/town/member/library/library_sort_filter.cpp
    src/town/member/training/training_models.cpp
    src/town/memoria/list/memoria_sort_filter.cpp
    src/town/memoria/memoria_recommendation_model.cpp
    src/town/profile/pickers/still_sort_filter.cpp
)
