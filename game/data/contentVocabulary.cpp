/*
 * Supplies the keyword lists that content is checked against and answers whether an event can fire
 * a given key. Each list is a function-local static, built at its first call and kept until the
 * program ends, so the returned references and the pointers gathered by coverage stay valid. The
 * event names and event-key pairs are derived from one private table, which firesKey also
 * searches, so the three cannot disagree. The other lists are written out by hand, and where one
 * repeats words of another, both have to be edited together.
 */
#include "game/data/contentVocabulary.h"

#include <algorithm>

namespace game {

namespace {

// The event name is a plain pointer to a literal, so comparing two of them with == would compare
// addresses; firesKey compares through a string_view instead.
struct eventKeys {
    const char* eventType;
    std::vector<std::string> keys;  // empty: every key
};

// Row order here becomes the word order of passiveEvents and passiveEventKeys. An event must keep
// to a single row, because firesKey stops at the first row with its name and would never see keys
// in a second one.
const std::vector<eventKeys>& eventTable() {
    static const std::vector<eventKeys> table = {
        {"战斗开始后", {}},
        {"首领觉醒时", {}},
        {"进入战场时", {"战吼", "自带", "集合", "敌人"}},
        {"退出战场时", {"亡语", "其他友方", "敌人", "聚灵", "自身"}},
        {"失去生命时", {"自身", "鞭策", "友方", "敌人"}},
        {"回复生命时", {"恢复"}},
        {"获得能量时", {"自身", "敌人"}},
        {"能量减少时", {"自身", "敌人"}},
        {"回合开始时", {"自身", "其他友方"}},
        {"抽牌后", {"友方", "敌人"}},
        {"法术牌生效前", {"敌人"}},
        {"打出法术牌后", {"施法", "友方", "自身", "敌人"}},
        {"回合结束时", {"结算", "自身"}},
        {"伤害加减", {"自身加攻", "友方加攻", "自身减伤", "敌人减攻"}},
        {"伤害乘除", {"自身加攻", "友方加攻", "自身减伤", "敌人减攻"}},
        {"圣盾抵消时", {"自身", "友方"}},
        {"击杀敌方随从时", {"杀戮"}},
        {"发动攻击后", {"出击", "自身", "振奋", "其他友方"}},
        {"受到攻击后", {"受击", "自身", "友方", "其他友方", "敌方首领"}},
        {"可以反击时", {"反击"}},
        {"发动反击后", {"自身", "友方", "其他友方"}},
        {"获得护甲后", {"自身", "友方"}},
        {"牺牲随从时", {"自身", "其他友方"}},
        {"被动触发时", {"战吼触发", "集合触发", "亡语触发", "聚灵触发", "出击触发", "振奋触发", "施法触发", "结算触发",
                         "受击触发", "鞭策触发", "杀戮触发", "恢复触发", "反击触发"}},
    };
    return table;
}

// Takes both arguments by value and moves them on, so the finished strings and vector are not
// copied again on their way into the list.
vocabularyList make(std::string title, std::vector<std::string> words) { return {std::move(title), std::move(words)}; }

}  // namespace

// Linear search for an exact match of the whole word: "战吼触发" is not found by asking for "战吼", and
// surrounding spaces are not trimmed.
bool vocabularyList::has(std::string_view word) const {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// recordEditingActions and builtInActions repeat some of these words, so renaming one here means
// renaming it there too.
const vocabularyList& contentVocabulary::actions() {
    static const vocabularyList v = make(
        "动作关键词",
        {"武器伤害", "元素伤害", "普通伤害", "真实伤害", "特殊攻击", "百分比扣血", "中毒", "流血", "诅咒", "治疗",
         "百分比治疗", "加伤害", "百分比加伤害", "限制伤害", "法术阻塞", "加buff", "buff集中", "buff翻倍", "清除增减益",
         "buff转属性", "改变属性", "继承属性", "属性翻倍", "护甲转攻击", "生命攻击转换", "干扰牌加攻击", "获得特性",
         "加局内被动", "改留牌数", "加护甲", "护甲翻倍", "改变能量", "加金钱", "准备完毕", "加觉醒回合", "触发能力",
         "移到最右", "被动buff图标触发", "广播事件", "抽牌", "弃牌", "弃牌进抽牌", "移除卡牌", "移除干扰牌", "获得卡牌",
         "获得随机牌", "复制卡牌", "复制自身", "检索卡牌", "回收消耗牌", "复制消耗牌", "卡牌加伤害", "改变耗能",
         "根据特性个数", "召唤随从", "召唤复制体", "随机召唤物", "打出随从牌", "随从回手", "杀死随从", "攻击", "反击",
         "发动攻击", "切换回合"});
    return v;
}

const vocabularyList& contentVocabulary::targets() {
    static const vocabularyList v = make(
        "目标关键词",
        {"敌方目标", "敌方目标随从", "友方目标", "友方目标随从", "法术当前目标", "法术当前目标随从", "嘲讽随从",
         "敌方最右随从", "敌方后排随从", "友方最右随从", "友方后排随从", "友方前排角色", "敌方首领", "友方首领", "自己",
         "全体敌方", "全体敌方随从", "全体友方", "全体友方随从", "全体角色", "敌方随机角色", "敌方随机随从",
         "友方随机角色", "友方随机随从", "随机角色", "事件主体", "攻击者", "受击者"});
    return v;
}

const vocabularyList& contentVocabulary::conditions() {
    static const vocabularyList v = make(
        "条件类型", {"目标是随从", "目标名字", "事件主体名字", "目标拥有特性", "事件主体拥有特性", "目标拥有buff", "目标耗能",
                     "当前回合", "当前回合数", "首领已觉醒", "场上随从数", "自身属性大小", "伤害大小", "伤害类型",
                     "动作类型", "消耗牌", "卡牌词缀", "概率"});
    return v;
}

// Built from the event table, so a new row there appears here without a second edit.
const vocabularyList& contentVocabulary::passiveEvents() {
    static const vocabularyList v = [] {
        vocabularyList l{"被动事件类型", {}};
        for (const auto& e : eventTable()) l.words.emplace_back(e.eventType);
        return l;
    }();
    return v;
}

// An event with listed keys gives one word per key, while an event without keys gives a single
// word. For example, "回复生命时" yields just "回复生命时：恢复", and "战斗开始后" yields "战斗开始后：任意".
const vocabularyList& contentVocabulary::passiveEventKeys() {
    static const vocabularyList v = [] {
        vocabularyList l{"被动事件与键", {}};
        for (const auto& e : eventTable()) {
            // The key loop below adds nothing for an empty list, so without this line such an
            // event would be absent from the vocabulary. The std::string conversion is needed
            // because two character pointers cannot be added.
            if (e.keys.empty()) l.words.push_back(std::string(e.eventType) + "：任意");
            for (const auto& k : e.keys) l.words.push_back(std::string(e.eventType) + "：" + k);
        }
        return l;
    }();
    return v;
}

// An unknown event type gives false, and an event with no listed keys accepts whatever key is
// passed. So "首领觉醒时" is true with any key, while "回合结束时" is true only with "结算" or "自身".
bool contentVocabulary::firesKey(std::string_view eventType, std::string_view key) {
    for (const auto& e : eventTable()) {
        if (eventType != e.eventType) continue;
        // Returning here settles the answer at the event's own row. "任意" is only a display word of
        // passiveEventKeys, so an event with listed keys does not match it.
        return e.keys.empty() || std::find(e.keys.begin(), e.keys.end(), key) != e.keys.end();
    }
    return false;
}

// Each word is also a key of some event in the table, and with "触发" appended it is a key of
// "被动触发时". A new keyword therefore needs its entries there as well as here.
const vocabularyList& contentVocabulary::passiveKeywords() {
    static const vocabularyList v = make("被动关键词", {"战吼", "集合", "亡语", "聚灵", "出击", "振奋", "施法", "结算",
                                                       "受击", "鞭策", "杀戮", "恢复", "反击"});
    return v;
}

// "中毒", "流血", "诅咒" and "法术阻塞" are action keywords too; the two lists are separate, so a word found
// in one says nothing about the other.
const vocabularyList& contentVocabulary::namedBuffs() {
    static const vocabularyList v = make("按名读取的增减益", {"圣盾", "吸血", "眩晕", "隐匿", "无法抽牌", "额外金钱", "中毒",
                                                            "流血", "诅咒", "法术阻塞", "强化"});
    return v;
}

const vocabularyList& contentVocabulary::awardKinds() {
    static const vocabularyList v = make(
        "奖励类型", {"卡牌多选一", "宝物多选一", "附魔多选一", "职业流派多选一", "卡牌商店", "宝物商店", "附魔商店",
                     "属性商店", "随机事件", "随从融合", "法术融合", "复制牌", "删牌", "金钱", "回血", "附魔奖励"});
    return v;
}

// The part before the full-width colon is a word of awardKinds, so renaming a kind there must be
// repeated here.
const vocabularyList& contentVocabulary::awardVariants() {
    static const vocabularyList v = make(
        "奖励参数", {"卡牌多选一：混合", "卡牌多选一：随从", "卡牌多选一：法术", "卡牌多选一：普通", "卡牌多选一：传说",
                     "附魔多选一：法术", "附魔多选一：随从", "附魔商店：法术", "附魔商店：随从", "附魔奖励：法术",
                     "附魔奖励：随从", "附魔奖励：全部", "附魔奖励：随机"});
    return v;
}

const vocabularyList& contentVocabulary::eventTypes() {
    static const vocabularyList v = make("随机事件类型", {"换牌", "通用牌", "特殊宝物", "特殊附魔", "加钱", "加属性"});
    return v;
}

const vocabularyList& contentVocabulary::outOfBattleActions() {
    static const vocabularyList v = make(
        "局外动作", {"勇者改属性", "勇者加被动", "勇者加特性", "护甲额外获取", "buff不减层", "被动额外触发", "商品降价",
                     "概率不消耗", "能量不清零", "生命上限翻倍", "战后金钱增加"});
    return v;
}

// A subset of outOfBattleActions, leaving out the three hero changes and "生命上限翻倍". A word added
// here belongs in that list as well.
const vocabularyList& contentVocabulary::runModifierActions() {
    static const vocabularyList v = make("改变局内修正的局外动作", {"护甲额外获取", "buff不减层", "被动额外触发", "商品降价",
                                                                  "概率不消耗", "能量不清零", "战后金钱增加"});
    return v;
}

const vocabularyList& contentVocabulary::enchantmentActions() {
    static const vocabularyList v = make(
        "附魔动作", {"改变耗能", "首领特供", "卡牌伤害", "固有", "保留", "打出后动作", "死亡状态", "添加动作", "加属性",
                     "附加特性", "加被动", "概率返回手牌"});
    return v;
}

// "打出后动作" and "死亡状态" also occur in enchantmentActions, so the word alone does not tell an action
// from a condition.
const vocabularyList& contentVocabulary::enchantmentConditions() {
    static const vocabularyList v = make(
        "附魔条件", {"伤害治疗牌", "不是固有", "不是保留", "没有特性", "打出后动作", "死亡状态", "没有反击"});
    return v;
}

const vocabularyList& contentVocabulary::achievementTypes() {
    static const vocabularyList v = make(
        "成就类型", {"玩家造成伤害", "通关", "击败首领", "出牌", "删牌", "精通卡牌", "加buff", "随机事件", "勇者护甲",
                     "加能量", "玩家回复生命", "勇者属性"});
    return v;
}

const vocabularyList& contentVocabulary::achievementClearTypes() {
    static const vocabularyList v = make("成就重置", {"战斗开始", "勇者回合结束", "造成伤害后"});
    return v;
}

const vocabularyList& contentVocabulary::clearanceConditions() {
    static const vocabularyList v =
        make("通关条件", {"职业", "流派成型", "限定卡牌数", "限定宝物数", "限定卡牌品质", "不跳选卡"});
    return v;
}

const vocabularyList& contentVocabulary::bossWinConditions() {
    static const vocabularyList v = make("击败首领条件", {"不用指定牌", "限定回合数", "满血"});
    return v;
}

const vocabularyList& contentVocabulary::tutorialActions() {
    static const vocabularyList v = make("教学操作", {"出牌", "结束回合", "点击图标", "按住随从图标"});
    return v;
}

const vocabularyList& contentVocabulary::tutorialAfterClick() {
    static const vocabularyList v = make("教学后续", {"下一步", "等待触发", "自由操作"});
    return v;
}

const vocabularyList& contentVocabulary::spellFeatures() {
    static const vocabularyList v = make("法术特性", {"消耗", "临时", "返回", "固有", "保留"});
    return v;
}

// The first six words name the features declared as kinds of featureClass; "重生" and "召唤物" are
// values of dieState instead.
const vocabularyList& contentVocabulary::monsterFeatures() {
    static const vocabularyList v = make("角色特性", {"嘲讽", "魔免", "猎头", "冲锋", "碾压", "横扫", "重生", "召唤物"});
    return v;
}

const vocabularyList& contentVocabulary::newSystems() {
    static const vocabularyList v = make("新系统", {"副职业", "卡牌附魔", "卡牌融合", "职业流派"});
    return v;
}

const vocabularyList& contentVocabulary::attributes() {
    static const vocabularyList v = make("属性", {"生命", "攻击", "反伤", "回血", "初始护甲", "攻击次数", "初始能量", "回能",
                                                 "初始手牌", "抽牌", "法强", "留牌"});
    return v;
}

const vocabularyList& contentVocabulary::recordEditingActions() {
    static const vocabularyList v = make("修改事件记录的动作", {"加伤害", "百分比加伤害", "限制伤害", "法术阻塞"});
    return v;
}

const vocabularyList& contentVocabulary::builtInActions() {
    static const vocabularyList v = make("战斗自建的动作", {"被动buff图标触发", "广播事件", "攻击", "切换回合"});
    return v;
}

// Leaves out runModifierActions, recordEditingActions and builtInActions, whose words already
// appear in outOfBattleActions or actions, and also attributes. A new vocabulary is not covered
// until it is added here, and its place sets its place in the report.
std::vector<const vocabularyList*> contentVocabulary::coverage() {
    return {&actions(),          &targets(),           &conditions(),         &passiveEvents(),
            &passiveEventKeys(), &passiveKeywords(),   &namedBuffs(),         &awardKinds(),
            &awardVariants(),    &eventTypes(),        &outOfBattleActions(), &enchantmentActions(),
            &enchantmentConditions(), &achievementTypes(), &achievementClearTypes(), &clearanceConditions(),
            &bossWinConditions(), &tutorialActions(),  &tutorialAfterClick(), &spellFeatures(),
            &monsterFeatures(),  &newSystems()};
}

}  // namespace game
