#pragma once

// Names the classes that are generated from the schemas here, so that no header needs their definitions.

namespace google::protobuf {
class Timestamp;
}

namespace OrvelGvg::Model::Protobufs {

namespace Models {

class GvgBattleResult;
class GvgBattleResultExtra;
class GvgBattleUnit;
class GvgChatMessage;
class GvgPlayerInfo;
class GvgPlayerInfoUnitInfo;
class GvgSiteInfo;
class GvgSiteInfoBattleLog;
class GvgSiteInfoStackDeckUnit;

namespace Battle {
}
namespace BattleResultExtra {
}

namespace Chat {
class Message;
}

} // namespace Models

namespace Messages {

class GvgNoticeAttack;
class GvgNoticeAttackerStack;
class GvgNoticeChangeInternalStatus;
class GvgNoticeDeclarableWarTime;
class GvgNoticeDefenderStack;
class GvgNoticeGuildChat;
class GvgNoticeOwnerChange;
class GvgNoticeOwnerConfirmation;
class GvgNoticeSuccessDeclareWar;
class GvgResponseBattleLog;
class GvgResponseGetChatMessages;
class GvgResponseGetInfo;
class GvgResponseGetSiteInfo;
class GvgResponseGetSiteOverview;
class GvgUpdatePlayerUnits;
class GvgUpdateSiteUnits;

} // namespace Messages
} // namespace OrvelGvg::Model::Protobufs

/// Every class under its own name, whatever its package.
namespace Orvel::Protobufs {

using namespace OrvelGvg::Model::Protobufs::Messages;
using namespace OrvelGvg::Model::Protobufs::Models;
using namespace OrvelGvg::Model::Protobufs::Models::Battle;
using namespace OrvelGvg::Model::Protobufs::Models::BattleResultExtra;
using namespace OrvelGvg::Model::Protobufs::Models::Chat;

} // namespace Orvel::Protobufs
