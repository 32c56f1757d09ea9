# The sources that count the paths they take when the fuzz targets are built (ORVEL_FUZZ), as folders or files from the
# root of the tree: the readers of outside bytes that tests/fuzz drives, and what they read with. libFuzzer keeps the
# inputs that reach a counted path it has not seen, so a reader left out here is fuzzed blind. Everything else, the
# screens, the views, the engine's drawing, the tools and the tests, is compiled without counters: they made half the
# sections of a screen's object, which the tests' link reads, and ran on every branch that a test takes.
#
# A new fuzz target's reader joins the list beside the targets that already read with its folder.
set(ORVEL_COUNTED_SOURCES
    # JSON and its field lists, files, compression, ciphers, URLs, dates, numbers and their patterns, texts, and the
    # names of enumerators and colours, as every reader spells them: compression, dates, json_records, json_value,
    # number_patterns, and all the others through them.
    src/base/colour.cpp
    src/base/enum.cpp
    src/base/guid.cpp
    src/base/io
    src/base/json
    src/base/numbers
    src/base/text
    src/base/time
    # Layouts and their markup (layout, timeline, bundle_assets), pictures (picture), the story scripts and their
    # commands (scenario), rich text (rich_text, article_markup), sound banks (sound_bank), stored settings
    # (stored_settings), timelines (timeline), models (gltf, bundle_assets) and the config file (config_file); the
    # sound banks' waves and the movies are decoded through FFmpeg's reader (sound_bank, movie).
    src/engine/layout
    src/engine/render/picture.cpp
    src/engine/scenario/scenario_assets.cpp
    src/engine/scenario/scenario_book.cpp
    src/engine/scenario/scenario_command.cpp
    src/engine/scenario/scenario_engine.cpp
    src/engine/text/rich_text.cpp
    src/engine/audio/cue_sheet.cpp
    src/engine/audio/media_reader.cpp
    src/engine/audio/waveform.cpp
    src/engine/movie/movie_file.cpp
    src/engine/storage
    src/engine/timeline
    src/engine/model
    src/engine/services/config_file.cpp
    # The index, bundles and what they hold, and downloads (bundle, bundle_assets, content_index).
    src/content
    # The master data pack (master_data), the server's answers and what they update (server_answers), the guild war's
    # messages and the schemas they travel in (gvg_protocol, gvg_war_screens), and the realtime link's frames
    # (realtime_frames).
    src/masterdata
    src/network
    src/realtime
    # Readers that features keep beside their screens, and the battles' replay of the server's logs (battle_logs).
    src/core/settings/cryption.cpp
    src/common/article/article_analysis.cpp
    src/common/article/notice_analysis.cpp
    src/common/article/table_layout.cpp
    src/media/scenario/custom_commands.cpp
    src/media/scenario/scenario_assets.cpp
    src/stage/units/face/lip_sync_data.cpp
    src/town/battle/model
    src/town/battle/playback
    src/town/gvg/battle_status/battle_status_log.cpp
    src/town/gvg/chat/gvg_chat.cpp
    src/town/gvg/map/gvg_map_rules.cpp
    src/town/gvg/member_select/member_selection.cpp
    src/view/properties.cpp
    src/devtools/aging/aging_sequence.cpp
    src/devtools/drive/drive_handler.cpp
    src/devtools/replay/replay_record.cpp
    src/devtools/report/slack_api.cpp
    # The targets themselves, which instantiate the readers' templates for the records they read into.
    tests/fuzz
)
