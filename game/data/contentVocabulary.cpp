#include "game/data/contentVocabulary.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

constexpr std::array<std::string_view, 4> kRunner = {"攻击", "反击", "发动攻击", "切换回合"};

constexpr std::array<std::string_view, 39> kEffect = {
    "普通伤害",   "元素伤害",   "真实伤害", "武器伤害",     "百分比扣血", "特殊攻击", "中毒",
    "流血",       "诅咒",       "治疗",     "百分比治疗",   "加护甲",     "护甲翻倍", "护甲转攻击",
    "改变属性",   "继承属性",   "属性翻倍", "生命攻击转换", "干扰牌加攻击", "改留牌数", "改变能量",
    "加buff",     "buff集中",   "buff翻倍", "buff转属性",   "清除增减益", "获得特性", "加局内被动",
    "触发能力",   "准备完毕",   "移到最右", "加觉醒回合",   "加金钱",     "加伤害",   "百分比加伤害",
    "限制伤害",   "法术阻塞",   "广播事件", "被动buff图标触发",
};

constexpr std::array<std::string_view, 21> kCard = {
    "抽牌",     "弃牌",     "弃牌进抽牌", "移除卡牌",   "移除干扰牌", "获得卡牌",     "获得随机牌",
    "复制卡牌", "复制自身", "检索卡牌",   "回收消耗牌", "复制消耗牌", "卡牌加伤害",   "改变耗能",
    "根据特性个数", "召唤随从", "召唤复制体", "随机召唤物", "打出随从牌", "随从回手", "杀死随从",
};

constexpr std::array<std::string_view, 4> kRecordEditing = {"加伤害", "百分比加伤害", "限制伤害", "法术阻塞"};

constexpr std::array<std::string_view, 28> kTargets = {
    "敌方目标",     "敌方目标随从", "友方目标",     "友方目标随从", "法术当前目标", "法术当前目标随从",
    "嘲讽随从",     "敌方最右随从", "敌方后排随从", "友方最右随从", "友方后排随从", "友方前排角色",
    "敌方首领",     "友方首领",     "自己",         "全体敌方",     "全体敌方随从", "全体友方",
    "全体友方随从", "全体角色",     "敌方随机角色", "敌方随机随从", "友方随机角色", "友方随机随从",
    "随机角色",     "事件主体",     "攻击者",       "受击者",
};

constexpr std::array<std::string_view, 18> kConditions = {
    "目标是随从", "目标名字",   "事件主体名字", "目标拥有特性", "事件主体拥有特性", "目标拥有buff",
    "目标耗能",   "当前回合",   "当前回合数",   "首领已觉醒",   "场上随从数",       "自身属性大小",
    "伤害大小",   "伤害类型",   "动作类型",     "消耗牌",       "卡牌词缀",         "概率",
};

// An event type with the keys it fires, in firing order.
struct eventKeys {
    std::string_view eventType;
    std::span<const std::string_view> keys;
};

constexpr std::array<std::string_view, 0> kAnyKey = {};
constexpr std::array<std::string_view, 4> kEnter = {"战吼", "自带", "集合", "敌人"};
constexpr std::array<std::string_view, 5> kQuit = {"亡语", "其他友方", "敌人", "聚灵", "自身"};
constexpr std::array<std::string_view, 4> kLoseHP = {"自身", "鞭策", "友方", "敌人"};
constexpr std::array<std::string_view, 1> kRestoreHP = {"恢复"};
constexpr std::array<std::string_view, 2> kSelfEnemy = {"自身", "敌人"};
constexpr std::array<std::string_view, 2> kSelfOtherFriends = {"自身", "其他友方"};
constexpr std::array<std::string_view, 2> kFriendEnemy = {"友方", "敌人"};
constexpr std::array<std::string_view, 1> kEnemy = {"敌人"};
constexpr std::array<std::string_view, 4> kDiscard = {"施法", "友方", "自身", "敌人"};
constexpr std::array<std::string_view, 2> kTurnEnd = {"结算", "自身"};
constexpr std::array<std::string_view, 4> kDamage = {"自身加攻", "友方加攻", "自身减伤", "敌人减攻"};
constexpr std::array<std::string_view, 2> kSelfFriends = {"自身", "友方"};
constexpr std::array<std::string_view, 1> kKill = {"杀戮"};
constexpr std::array<std::string_view, 4> kAfterAttack = {"出击", "自身", "振奋", "其他友方"};
constexpr std::array<std::string_view, 3> kBeAttacked = {"受击", "自身", "敌方首领"};
constexpr std::array<std::string_view, 3> kCanCounter = {"反击", "友方", "其他友方"};
constexpr std::array<std::string_view, 3> kAfterCounter = {"自身", "友方", "其他友方"};
constexpr std::array<std::string_view, 13> kChained = {"战吼触发", "集合触发", "亡语触发", "聚灵触发", "出击触发",
                                                       "振奋触发", "施法触发", "结算触发", "受击触发", "鞭策触发",
                                                       "杀戮触发", "恢复触发", "反击触发"};

const std::array<eventKeys, 24> kEvents = {{
    {"被动触发时", kChained},
    {"战斗开始后", kAnyKey},
    {"首领觉醒时", kAnyKey},
    {"进入战场时", kEnter},
    {"退出战场时", kQuit},
    {"失去生命时", kLoseHP},
    {"回复生命时", kRestoreHP},
    {"获得能量时", kSelfEnemy},
    {"能量减少时", kSelfEnemy},
    {"回合开始时", kSelfOtherFriends},
    {"抽牌后", kFriendEnemy},
    {"法术牌生效前", kEnemy},
    {"打出法术牌后", kDiscard},
    {"回合结束时", kTurnEnd},
    {"伤害加减", kDamage},
    {"伤害乘除", kDamage},
    {"圣盾抵消时", kSelfFriends},
    {"击杀敌方随从时", kKill},
    {"发动攻击后", kAfterAttack},
    {"受到攻击后", kBeAttacked},
    {"可以反击时", kCanCounter},
    {"发动反击后", kAfterCounter},
    {"获得护甲后", kSelfFriends},
    {"牺牲随从时", kSelfOtherFriends},
}};

constexpr std::array<std::string_view, 24> kEventTypes = {
    "被动触发时", "战斗开始后",   "首领觉醒时",     "进入战场时", "退出战场时", "失去生命时",
    "回复生命时", "获得能量时",   "能量减少时",     "回合开始时", "抽牌后",     "法术牌生效前",
    "打出法术牌后", "回合结束时", "伤害加减",       "伤害乘除",   "圣盾抵消时", "击杀敌方随从时",
    "发动攻击后", "受到攻击后",   "可以反击时",     "发动反击后", "获得护甲后", "牺牲随从时",
};

bool listed(std::span<const std::string_view> words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

std::span<const std::string_view> contentVocabulary::runnerActions() { return kRunner; }
std::span<const std::string_view> contentVocabulary::effectActions() { return kEffect; }
std::span<const std::string_view> contentVocabulary::cardActions() { return kCard; }
std::span<const std::string_view> contentVocabulary::recordEditingActions() { return kRecordEditing; }

bool contentVocabulary::isActionType(std::string_view word) {
    return listed(kRunner, word) || listed(kEffect, word) || listed(kCard, word);
}

std::span<const std::string_view> contentVocabulary::targetKeywords() { return kTargets; }
bool contentVocabulary::isTargetKeyword(std::string_view word) { return listed(kTargets, word); }

std::span<const std::string_view> contentVocabulary::conditionTypes() { return kConditions; }
bool contentVocabulary::isConditionType(std::string_view word) { return listed(kConditions, word); }

std::span<const std::string_view> contentVocabulary::passiveEventTypes() { return kEventTypes; }
bool contentVocabulary::isPassiveEventType(std::string_view word) { return listed(kEventTypes, word); }

bool contentVocabulary::takesAnyKey(std::string_view eventType) {
    return eventType == "战斗开始后" || eventType == "首领觉醒时";
}

std::span<const std::string_view> contentVocabulary::passiveKeys(std::string_view eventType) {
    for (const auto& e : kEvents)
        if (e.eventType == eventType) return e.keys;
    return {};
}

}  // namespace game
