#!/usr/bin/env python3
"""Writes the story scripts into assets/Resources/Story/.

The JSON files there are what the game ships and plays; this script is how they were made.
Edit the scenes below and run it again, then run the story validator (test_content runs it
over every shipped script):

    tools/story/make_stories.py
"""

import json
import unicodedata
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "assets" / "Resources" / "Story"

# Figures
SLIME, SKELTON, KINOKO, GOLEM, WITCH, DRAGON = 1, 2, 3, 4, 5, 6
KNIGHT, WARRIOR, ARCHER, SHIELD, RIDER, CHEMIST, GIGANT, LANCER = 257, 258, 259, 260, 261, 262, 263, 264
BRAVE, WIZARD, HEALER, FIGHTER, MANAGER, CHARIOT, QUEEN = 513, 514, 515, 516, 517, 519, 520
MAOU, PARTNER, SPECIAL = 769, 770, 771
ELF, NABE, HATENA = 2562, 2563, 2564

# Animation patterns
DAMAGE, WALK, SPAWN, DOWN, SPECIAL_MOVE, ESCAPE, WAIT, WAIT2 = 1, 2, 3, 4, 5, 7, 8, 9
HUNGRY, EAT, SIT, SLEEP, ANGRY, SMILE, FALL, LANDING = 13, 14, 19, 20, 21, 22, 23, 24
ATTACK, CRY, ASERI, VICTORY, STANDBY, SURPRISE = 26, 27, 28, 30, 33, 34
OPEN_POP = 1000

# Faces
NORMAL, AMAZED, ANGRY_F, ASE, CRY_F, SAD, SMILE_F, HUNGRY_F, SLEEP_F, KIRAKIRA, SEKIMEN = range(1, 12)

# Screen effects
BLACK_OUT, BLACK_OUT_RELEASE, WHITE_OUT, WHITE_OUT_RELEASE, SP_BLACK_OUT = 1, 2, 3, 4, 5


def say(who, text, face=NORMAL, kind="", size="", pos=""):
    a = {"Talk": text, "TalkChara": who, "FacePattern": face}
    if kind:
        a["Fukidashi"] = {"soft": "ふわふわ", "spiky": "トゲトゲ"}[kind]
    if size:
        a["TalkSize"] = {"small": "小", "large": "大"}[size]
    if pos:
        a["TalkPos"] = "中央"
    return a


def nar(text):
    return {"Talk": text, "Fukidashi": "ナレーション"}


def anim(who, pattern, loop=0, **move):
    a = {"AnimChara": who, "Animation": pattern, "Loop": loop}
    a.update(_move(move))
    return a


def move(who, **move):
    a = {"AnimChara": who}
    a.update(_move(move))
    return a


def _move(m):
    keys = {"to": "MoveTo", "x": "MoveToX", "row": "MoveToY", "time": "MoveTime", "face": "MoveEndDirection",
            "spawn": "SpawnDirection"}
    out = {}
    for k, v in m.items():
        if k == "face":
            v = {"left": "左", "right": "右"}[v]
        out[keys[k]] = v
    return out


def enter_left(who, to, time=1.2, pattern=WAIT):
    return anim(who, pattern, 100, spawn="LeftIn", to=to, time=time)


def enter_right(who, to, time=1.2, pattern=WAIT):
    return anim(who, pattern, 100, spawn="RightIn", to=to, time=time)


def leave_right(who, time=1.0):
    return anim(who, WALK, 0, spawn="RightOut", time=time)


def leave_left(who, time=1.0):
    return anim(who, WALK, 0, spawn="LeftOut", time=time)


def pose(who, pattern, loop=0):
    return anim(who, pattern, loop)


def bgm(cue):
    return {"BGMName": cue}


def se(cue):
    return {"SEName": cue}


def effect(kind, seconds=1.0):
    return {"ScreenEffect": kind, "ScreenEffectTime": seconds}


def popup():
    return {"Animation": OPEN_POP}


STORIES = {}


def story(area, no, *talks):
    STORIES[f"Story{area}-{no}" if area else "Story0"] = (area, talks)


# ------------------------------------------------------------------------------------------------
# Area 0: nothing sets it; a short stub.
story(0, 0,
      [nar("ここは　だれも知らない\n試しの台所……"), bgm("relax")],
      [enter_left(MAOU, 4), say(MAOU, "ふむ、まだ何もないのだ。\n出直すとしよう。", ASE)])

# ------------------------------------------------------------------------------------------------
# Area 1: the demon lord's labyrinth.
story(1, 1,
      [bgm("relax"), nar("魔王の迷宮、そのいちばん奥には\n魔王さまの台所がある。")],
      [enter_left(MAOU, 4), say(MAOU, "はぁ……\n今日もお腹がすいたのだ。", HUNGRY_F)],
      [enter_left(PARTNER, 2, 1.0, WALK), say(PARTNER, "魔王さま！\n大変っス！", AMAZED)],
      [pose(MAOU, SURPRISE, 1), say(MAOU, "な、なんなのだ？\nまだ朝ごはん前なのだ。", AMAZED)],
      [bgm("ayashige"), se("don"), enter_right(KNIGHT, 8), enter_right(WARRIOR, 9, 1.4),
       say(KNIGHT, "魔王の伝説の鍋を\nいただきに来たぞ！", kind="spiky")],
      [pose(MAOU, ANGRY), say(MAOU, "鍋だと！？　あれは\nわしの大事な料理道具なのだ！", ANGRY_F, kind="spiky")],
      [say(PARTNER, "食材を鍋でまぜれば\n魔物が生まれるっス。\n同じ食材を重ねるっス！", NORMAL)],
      [pose(MAOU, SMILE), se("hirameki"), say(MAOU, "よし、腕によりをかけて\n勇者どもを追い返すのだ！", SMILE_F)],
      [say(MAOU, "いざ！\n調理開始なのだ！", ANGRY_F, size="large", pos="center")])

story(1, 2,
      [bgm("relax"), enter_left(MAOU, 3), enter_left(PARTNER, 2, 1.0, WALK),
       nar("勇者たちは　あとからあとから\nやってくる……")],
      [say(MAOU, "倒しても倒しても\nキリがないのだ……", ASE)],
      [say(PARTNER, "迷宮の入口に\n見張りを立てたっス！", NORMAL)],
      [se("don"), enter_right(WARRIOR, 8), say(WARRIOR, "オレ様の斧で\n鍋ごと割ってやる！", kind="spiky")],
      [pose(MAOU, ANGRY), say(MAOU, "割られてたまるか！\nこの鍋は　おばあさまの\n形見なのだ！", ANGRY_F)],
      [leave_right(WARRIOR), say(PARTNER, "また来るっスよ、\nあいつら。", ASE)],
      [say(MAOU, "何度でも来るがいい。\nわしの料理で迎えうつのだ！", SMILE_F)])

story(1, 3,
      [bgm("relax"), enter_left(MAOU, 4), enter_left(PARTNER, 2, 1.0, WALK),
       nar("迷宮のいちばん深い畑で\n魔王さまは　何かを見つけた。")],
      [pose(MAOU, SURPRISE, 1), se("odoroki"), say(MAOU, "なんだこの芋は！\nかたくて歯が立たないのだ！", AMAZED)],
      [say(PARTNER, "それは「かちかち芋」っス！\n煮こむと　石の魔物に\nなるって聞いたっス。", NORMAL)],
      [se("hirameki"), popup()],
      [pose(MAOU, SMILE), say(MAOU, "ゴーレムが作れるのだ！\nこれで守りは万全なのだ！", SMILE_F)],
      [se("don"), enter_right(SHIELD, 8), say(SHIELD, "迷宮の主よ、覚悟しろ！\n我らが盾は破れぬぞ！", kind="spiky")],
      [say(MAOU, "ならばこちらは\n石の魔物でお相手するのだ！", ANGRY_F)])

story(1, 4,
      [bgm("relax"), enter_left(MAOU, 4), enter_left(PARTNER, 2, 1.0, WALK), enter_right(KNIGHT, 8),
       pose(KNIGHT, DAMAGE, 1), nar("迷宮から　勇者たちの姿が消えた。")],
      [say(KNIGHT, "ぐ……こんなに強い魔物が\nいるなんて聞いてないぞ！", kind="spiky")],
      [say(MAOU, "誰に言われて来たのだ？\n正直に話すのだ。", ANGRY_F)],
      [say(KNIGHT, "森の向こうの\n勇者ギルドだよ！\nもう帰る！", ASE), leave_right(KNIGHT, 0.8)],
      [se("leaf"), say(PARTNER, "精霊の森の先っスね。\n食材もたくさんあるっス！", SMILE_F)],
      [say(MAOU, "よし、食材さがしのついでに\nギルドへ文句を\n言いに行くのだ！", SMILE_F), effect(BLACK_OUT)],
      [effect(BLACK_OUT_RELEASE), {"BGAriaNo": 2}, bgm("forest"), nar("こうして魔王さまは\n迷宮の外へ旅立った。")])

# ------------------------------------------------------------------------------------------------
# Area 2: the elves' forest.
story(2, 1,
      [bgm("forest"), enter_left(MAOU, 3), enter_left(PARTNER, 2, 1.0, WALK),
       nar("精霊の森。\n木々のあいだを　やさしい風がふく。")],
      [se("leaf"), say(MAOU, "ふむ、いい香りの\nキノコがいっぱいなのだ。", SMILE_F)],
      [bgm("deai"), enter_right(ELF, 7, 1.4, WALK), say(ELF, "あの……\nそこのおおきな方……", NORMAL, kind="soft")],
      [pose(MAOU, SURPRISE, 1), say(MAOU, "わしは魔王なのだ。\nおおきな方ではないのだ。", AMAZED)],
      [se("hungry"), say(ELF, "道にまよって三日……\nなにも食べてなくて……", NORMAL, kind="soft")],
      [pose(MAOU, SMILE), say(MAOU, "それはいかん！\nわしのスープを飲むのだ。", SMILE_F)],
      [pose(ELF, SMILE), se("pop"), say(ELF, "おいしい……！\nお礼に　森をご案内します！", SMILE_F)],
      [say(PARTNER, "勇者たちも森に\n入りこんでるっス！", ASE)],
      [say(ELF, "森を荒らす人たちは\n許せません！", NORMAL, kind="spiky")])

story(2, 2,
      [bgm("forest"), enter_left(MAOU, 3), enter_left(ELF, 4, 1.0, WALK), nar("森の奥へ進むと\n木の上から　矢がふってきた。")],
      [se("arrow_hit"), pose(MAOU, SURPRISE, 1), say(MAOU, "あいたっ！\nわしの角に矢が！", CRY_F, kind="spiky")],
      [enter_right(ARCHER, 8), say(ARCHER, "森はギルドの縄張りだ！\n魔王は出ていけ！")],
      [say(ELF, "森は精霊のものです！\nあなたたちのものじゃ\nありません！", NORMAL)],
      [say(MAOU, "よく言ったのだ！\n魔物たちよ、出番なのだ！", ANGRY_F)])

story(2, 3,
      [bgm("ayashige"), enter_left(MAOU, 3), enter_left(ELF, 4, 1.0, WALK), nar("森の出口に　大きな影が\n立ちふさがっていた。")],
      [enter_right(FIGHTER, 8, 1.6, WALK), se("don"), say(FIGHTER, "ここは通さねえ……！", HUNGRY_F, kind="spiky")],
      [pose(FIGHTER, HUNGRY), se("hungry"), say(FIGHTER, "……と言いたいが\n腹がへって力が出ねえ……", HUNGRY_F)],
      [say(ELF, "あの人、\nおなかが鳴っています。", SMILE_F)],
      [say(MAOU, "勝負のあとで\nたらふく食わせてやるのだ！", SMILE_F)],
      [pose(FIGHTER, ANGRY), say(FIGHTER, "いい度胸だ、魔王！\n拳で語ろうぜ！", NORMAL, kind="spiky")])

story(2, 4,
      [bgm("relax"), enter_left(MAOU, 3), enter_left(ELF, 4, 1.0, WALK), enter_right(FIGHTER, 7, 1.0, WALK),
       pose(FIGHTER, SIT), nar("戦いのあと　魔王さまは\n約束どおり　鍋をふるまった。")],
      [pose(FIGHTER, EAT), se("pop"), say(FIGHTER, "うめえ！\nこんなうまい飯は\nはじめてだ！", SMILE_F)],
      [say(MAOU, "おかわりもあるのだ。\nゆっくり食べるのだ。", SMILE_F)],
      [pose(FIGHTER, WAIT), say(FIGHTER, "決めた！　オレは\nあんたの用心棒になる！", SMILE_F, kind="spiky")],
      [se("victory"), popup()],
      [say(ELF, "頼もしい仲間が\nふえましたね！", SMILE_F, kind="soft")],
      [say(FIGHTER, "ギルドの本部は\n砂漠の向こうだぜ。", NORMAL)],
      [say(MAOU, "では砂漠へ向かうのだ！", SMILE_F)])

# ------------------------------------------------------------------------------------------------
# Area 3: the Duska desert.
story(3, 1,
      [bgm("desert"), enter_left(MAOU, 3, 1.6, WALK), enter_left(FIGHTER, 2, 1.4, WALK),
       nar("ドゥスカ砂漠。\nじりじりと　太陽が照りつける。")],
      [pose(MAOU, ASERI), se("ase"), say(MAOU, "あ、暑いのだ……\nマントをぬぎたいのだ……", ASE)],
      [enter_right(ELF, 6, 1.0, WALK), say(ELF, "オアシスに\nめずらしい麺がありました！", NORMAL, kind="soft")],
      [pose(MAOU, SURPRISE, 1), se("hirameki"), say(MAOU, "この「つるつる麺」……\n魔力をかんじるのだ！", AMAZED)],
      [popup()],
      [pose(MAOU, SMILE), say(MAOU, "魔女の魔物が作れるのだ！\n風の魔法で\n勇者を吹きとばすのだ！", SMILE_F)],
      [say(FIGHTER, "腹ごしらえも\nできそうだな！", SMILE_F)])

story(3, 2,
      [bgm("desert"), enter_left(MAOU, 3), enter_left(FIGHTER, 2, 1.0, WALK), nar("砂の向こうから\n土けむりが　近づいてくる。")],
      [se("don"), enter_right(RIDER, 8, 0.9, WALK), say(RIDER, "砂漠で　騎兵から\n逃げられると思うなよ！", kind="spiky")],
      [say(FIGHTER, "馬か……\nうまそうだな。", HUNGRY_F)],
      [pose(MAOU, ASERI), say(MAOU, "食べちゃだめなのだ！\nお馬さんは悪くないのだ！", ASE)],
      [say(RIDER, "な、なんなんだ\nこいつら……", NORMAL)])

story(3, 3,
      [bgm("ayashige"), enter_left(MAOU, 3), enter_left(FIGHTER, 2, 1.0, WALK), enter_right(HEALER, 8, 1.4, WALK),
       nar("砂漠の神殿には\nひとりの僧侶が　待っていた。")],
      [say(HEALER, "倒れた勇者たちは\nわたしが何度でも\n回復させます。", NORMAL)],
      [say(MAOU, "それでは　いつまでも\n終わらないのだ……", ASE)],
      [say(HEALER, "わたしも……本当は\nもう　戦いたくないのです。", SAD)],
      [say(FIGHTER, "なら　止めてやるよ。\nそれが一番だろ？", NORMAL)],
      [say(HEALER, "……参ります！", NORMAL, kind="spiky")])

story(3, 4,
      [bgm("relax"), enter_left(MAOU, 3), enter_left(FIGHTER, 2, 1.0, WALK), enter_right(HEALER, 7, 1.0, WALK),
       nar("戦いのあと　神殿に\nあたたかいスープの香りが広がった。")],
      [say(HEALER, "あたたかい……\nこんなに心がやすらぐなんて。", SMILE_F, kind="soft")],
      [say(MAOU, "料理は　人を元気にするのだ。\n魔物も　人もなのだ。", SMILE_F)],
      [say(HEALER, "わたし、魔王さまの\nお手伝いがしたいです。", SMILE_F)],
      [se("victory"), popup()],
      [say(HEALER, "ギルドには　氷河を越えた\n王国の命令が届いています。", NORMAL)],
      [say(MAOU, "王国……？\nなにやら　あやしいのだ。", AMAZED)])

# ------------------------------------------------------------------------------------------------
# Area 4: the Zukuro glacier.
story(4, 1,
      [bgm("ship"), enter_left(MAOU, 3, 1.6, WALK), enter_left(HEALER, 2, 1.4, WALK),
       nar("ズクロ氷河。\n吐く息も　白くこおる。")],
      [pose(MAOU, CRY), se("shock"), say(MAOU, "さ、寒いのだ……\nさっきまで砂漠だったのに！", CRY_F)],
      [say(HEALER, "あたたかいお茶を\nどうぞ、魔王さま。", SMILE_F, kind="soft")],
      [se("don"), enter_right(SHIELD, 8), say(SHIELD, "氷の壁と　我らの盾！\nこの先へは行かせん！", kind="spiky")],
      [say(MAOU, "あったまったら\n本気を出すのだ！", ANGRY_F)])

story(4, 2,
      [bgm("ship"), enter_left(MAOU, 3), enter_left(HEALER, 2, 1.0, WALK), nar("氷の中に　何か大きなものが\nとじこめられている。")],
      [pose(MAOU, SURPRISE, 1), se("odoroki"), say(MAOU, "これは……ドラゴンの\nしっぽのお肉なのだ！", AMAZED)],
      [say(HEALER, "何百年も前の\nお肉でしょうか……", ASE)],
      [se("fire"), say(MAOU, "氷づけなら新鮮なのだ！\n炎で解かすのだ！", SMILE_F)],
      [popup()],
      [pose(MAOU, VICTORY, 1), say(MAOU, "ついに\nドラゴンが\n作れるのだ！", SMILE_F, size="large")])

story(4, 3,
      [bgm("majime"), enter_left(MAOU, 3), enter_left(HEALER, 2, 1.0, WALK), enter_right(WIZARD, 8, 1.4, WALK),
       nar("氷河の頂上で\nひとりの魔法使いが　待ちかまえていた。")],
      [say(WIZARD, "ボクは天才魔法使い！\n魔王なんて　ボクの炎で\nまる焼きさ！", NORMAL, kind="spiky")],
      [pose(MAOU, ASERI), say(MAOU, "まる焼きは\n料理する側がいいのだ！", ASE)],
      [say(HEALER, "あの子、\n指先がふるえています。\n寒いのかしら。", NORMAL)],
      [say(WIZARD, "う、うるさい！\n勝負だ！", SAD, kind="spiky")])

story(4, 4,
      [bgm("relax"), enter_left(MAOU, 3), enter_left(HEALER, 2, 1.0, WALK), enter_right(WIZARD, 7, 1.0, WALK),
       pose(WIZARD, SIT), nar("魔王さまの　ドラゴン鍋が\n氷河をあたためた。")],
      [say(WIZARD, "くやしいけど……\nこの鍋、めちゃくちゃ\nおいしい……", SMILE_F)],
      [say(MAOU, "きみの炎があれば\nもっとおいしく煮こめるのだ。", SMILE_F)],
      [pose(WIZARD, WAIT), say(WIZARD, "し、しかたないなあ！\nボクが手伝ってあげるよ！", SMILE_F, kind="spiky")],
      [se("victory"), popup()],
      [say(WIZARD, "峡谷に　ギルドの\nマネージャーがいるよ。\n勇者を派遣してるヤツさ。", NORMAL)],
      [say(MAOU, "ついに　黒幕に\n近づいてきたのだ！", ANGRY_F)])

# ------------------------------------------------------------------------------------------------
# Area 5: the Ostwin canyon.
story(5, 1,
      [bgm("ekken"), enter_left(MAOU, 3), enter_left(WIZARD, 2, 1.0, WALK), nar("オストウィン峡谷。\n岩山に　ギルドの砦が見える。")],
      [enter_right(MANAGER, 8, 1.4, WALK), say(MANAGER, "これはこれは魔王どの。\nわたくし、勇者ギルドの\nマネージャーでございます。", NORMAL)],
      [say(MANAGER, "勇者を次々と\n引きぬかれて　大赤字ですよ！", ANGRY_F, kind="spiky")],
      [say(MAOU, "勝手に鍋を取りに来たのは\nそっちなのだ！", ANGRY_F)],
      [say(MANAGER, "ご依頼とあらば\n何でもするのが　ギルドです。", SMILE_F), leave_right(MANAGER, 1.2)],
      [say(WIZARD, "依頼……？\nだれの依頼だろう。", NORMAL)])

story(5, 2,
      [bgm("chariot"), enter_left(MAOU, 3), enter_left(WIZARD, 2, 1.0, WALK), nar("峡谷の道に\nごうごうと　車輪の音がひびく。")],
      [se("don"), enter_right(CHARIOT, 8, 0.8, WALK), say(CHARIOT, "特製の戦車で\nお相手いたしましょう！", SMILE_F, kind="spiky")],
      [pose(MAOU, SURPRISE, 1), say(MAOU, "あのマネージャー、\n戦車に乗ってきたのだ！", AMAZED)],
      [say(WIZARD, "車輪をねらえば\n止まるはずだよ！", SMILE_F)],
      [say(CHARIOT, "経費は全部\n魔王どのに請求しますぞ！", ANGRY_F)])

story(5, 3,
      [bgm("majime"), enter_left(MAOU, 3), enter_left(WIZARD, 2, 1.0, WALK), nar("砦の門が開き\n巨人たちが　あらわれた。")],
      [se("don"), enter_right(GIGANT, 8, 1.6, WALK), enter_right(MANAGER, 9, 1.2, WALK),
       say(MANAGER, "ギルド最強の巨人部隊！\nこれで終わりですぞ！", SMILE_F)],
      [say(MAOU, "大きければ　いいと\nいうものではないのだ！", ANGRY_F)],
      [say(WIZARD, "大きいほど\nよく燃えるよね！", SMILE_F, kind="spiky")],
      [say(MANAGER, "ぐぬぬ……\nかかれーっ！", ANGRY_F, kind="spiky")])

story(5, 4,
      [bgm("ayashige"), enter_left(MAOU, 3), enter_left(WIZARD, 2, 1.0, WALK), enter_right(MANAGER, 7, 1.0, WALK),
       pose(MANAGER, CRY), nar("ギルドの砦は　しずかになった。")],
      [say(MANAGER, "ま、まいりました……\nもう勇者がいません……", CRY_F)],
      [say(MAOU, "さあ、依頼したのは\nだれなのだ？", ANGRY_F)],
      [say(MANAGER, "王国の女王さまです……\n魔王の鍋があれば\n無敵の軍隊が作れると……", ASE)],
      [pose(MAOU, ANGRY), se("angry"), say(MAOU, "わしの鍋を\n戦争の道具にする気か！", ANGRY_F, kind="spiky")],
      [say(MANAGER, "火山の勇者さまが\n王国へ向かいました……\nお気をつけて！", ASE), leave_right(MANAGER, 1.0)],
      [say(WIZARD, "本物の勇者か……\n手ごわいよ。", NORMAL)])

# ------------------------------------------------------------------------------------------------
# Area 6: the Peperon volcano.
story(6, 1,
      [bgm("final"), enter_left(MAOU, 3, 1.6, WALK), enter_left(FIGHTER, 2, 1.4, WALK),
       nar("ペペロン火山。\n溶岩が　ぐつぐつと煮えている。")],
      [se("fire"), say(FIGHTER, "ここで肉を焼いたら\nうまそうだな！", SMILE_F)],
      [{"MoveCamera": 2, "MoveCameraTime": 1.0}, say(MAOU, "のんきなことを\n言ってる場合ではないのだ。", ASE)],
      [{"MoveCamera": 1, "MoveCameraTime": 1.0}, enter_right(BRAVE, 8, 1.6, WALK), se("don"),
       say(BRAVE, "待っていたぞ、魔王。", NORMAL)],
      [say(BRAVE, "仲間たちを　どうやって\nたぶらかした！", ANGRY_F, kind="spiky")],
      [say(MAOU, "たぶらかしてなど\nいないのだ。\nごはんを食べただけなのだ。", AMAZED)],
      [say(BRAVE, "問答無用！", ANGRY_F, size="large", kind="spiky")])

story(6, 2,
      [bgm("final"), enter_left(MAOU, 3), enter_left(HEALER, 2, 1.0, WALK), enter_right(BRAVE, 8, 1.2, WALK),
       nar("火山の中腹。\n勇者は　まだあきらめない。")],
      [say(BRAVE, "僧侶よ、なぜ\n魔王の側にいる？", NORMAL)],
      [say(HEALER, "魔王さまは\nだれも傷つけていません。\nわたしたちが来たのです。", NORMAL, kind="soft")],
      [say(BRAVE, "……だが　女王さまの\nご命令は絶対だ！", ANGRY_F)],
      [say(MAOU, "命令より　自分の目で\n見たものを信じるのだ！", ANGRY_F)])

story(6, 3,
      [bgm("majime"), enter_left(MAOU, 3), enter_left(WIZARD, 2, 1.0, WALK), enter_right(BRAVE, 8, 1.2, WALK),
       nar("火口のふち。\n最後の一騎打ちが　はじまる。")],
      [pose(BRAVE, STANDBY), say(BRAVE, "この剣にかけて\n魔王を討つ！", ANGRY_F, kind="spiky")],
      [say(WIZARD, "勇者はギルドでも\nいちばんの実力者だよ。", ASE)],
      [pose(MAOU, ANGRY), say(MAOU, "わしも　台所の主として\n負けるわけにはいかないのだ！", ANGRY_F)],
      [se("bell"), say(MAOU, "全力で\nおもてなしするのだ！", ANGRY_F, size="large", pos="center")])

story(6, 4,
      [bgm("relax"), enter_left(MAOU, 3), enter_left(FIGHTER, 2, 1.0, WALK), enter_right(BRAVE, 7, 1.0, WALK),
       pose(BRAVE, SIT), nar("勇者は剣をおさめ\n魔王さまの鍋を　口にした。")],
      [say(BRAVE, "……あたたかい。\n母さんのシチューを\n思い出す味だ。", SMILE_F)],
      [say(MAOU, "これが　わしの鍋の\n本当の力なのだ。", SMILE_F)],
      [pose(BRAVE, WAIT), say(BRAVE, "女王さまは　まちがっている。\nおれも　あなたと行こう。", SMILE_F)],
      [se("victory"), popup()],
      [say(FIGHTER, "勇者まで仲間とは！\nこりゃ心強いぜ！", SMILE_F, kind="spiky")],
      [say(BRAVE, "城塞をこえれば\n王国の宮殿だ。", NORMAL)])

# ------------------------------------------------------------------------------------------------
# Area 7: the Grano fortress.
story(7, 1,
      [bgm("ekken"), enter_left(MAOU, 3), enter_left(BRAVE, 2, 1.0, WALK), nar("グラノ城塞。\n王国を守る　鉄の壁。")],
      [se("don"), enter_right(LANCER, 8, 1.2, WALK), say(LANCER, "勇者が魔王と\nいっしょにいるだと！？", AMAZED, kind="spiky")],
      [say(BRAVE, "話を聞いてくれ！\n魔王は敵じゃない！", NORMAL)],
      [say(LANCER, "うらぎり者め！\n槍のサビにしてくれる！", ANGRY_F, kind="spiky")],
      [say(MAOU, "話の通じない相手には\nまず　おなかを満たすのだ。", NORMAL)])

story(7, 2,
      [bgm("ayashige"), enter_left(MAOU, 3), enter_left(BRAVE, 2, 1.0, WALK), nar("城塞の鏡に\nだれかの姿が　うつった。")],
      [enter_right(QUEEN, 8, 1.4, WALK), say(QUEEN, "ごきげんよう、魔王。\nわたくしが\nこの国の女王ですわ。", SMILE_F)],
      [say(QUEEN, "その鍋、\nわたくしに献上なさい。", NORMAL)],
      [say(MAOU, "ことわるのだ！\n鍋は料理をするものなのだ！", ANGRY_F, kind="spiky")],
      [pose(QUEEN, ANGRY), say(QUEEN, "生意気ですわね！\n城塞の兵よ、やっておしまい！", ANGRY_F, kind="spiky"),
       leave_right(QUEEN, 1.2)])

story(7, 3,
      [bgm("majime"), enter_left(MAOU, 3), enter_left(HEALER, 2, 1.0, WALK), nar("城塞の奥から\nあやしい薬のにおいがする。")],
      [se("goki"), enter_right(CHEMIST, 8, 1.2, WALK), say(CHEMIST, "毒の薬で\n魔物はみんなイチコロだ！", kind="spiky")],
      [say(HEALER, "毒消しなら\nわたしにおまかせを！", SMILE_F)],
      [say(MAOU, "料理に毒を入れるなど\nもってのほかなのだ！", ANGRY_F)])

story(7, 4,
      [bgm("relax"), enter_left(MAOU, 3), enter_left(BRAVE, 2, 1.0, WALK), enter_left(ELF, 4, 1.2, WALK),
       nar("城塞の門が　ついに開いた。")],
      [say(ELF, "魔王さま！\n森のみんなも\n応援に来ました！", SMILE_F, kind="soft")],
      [say(MAOU, "エルフ！\nひさしぶりなのだ！", SMILE_F)],
      [say(BRAVE, "この先が　宮殿だ。\n女王さまは何かを\nかくしている。", NORMAL)],
      [say(MAOU, "みんなで　最後の\n大仕事なのだ！", SMILE_F, size="large")])

# ------------------------------------------------------------------------------------------------
# Area 8: the royal palace of Colta.
story(8, 1,
      [bgm("final"), enter_left(MAOU, 3), enter_left(BRAVE, 2, 1.0, WALK), nar("コルタ王国宮殿。\nきらびやかな広間に　足音がひびく。")],
      [enter_right(QUEEN, 8, 1.2, WALK), say(QUEEN, "ここまで来るとは\nしぶといですわね。", ANGRY_F)],
      [say(BRAVE, "女王さま、なぜ\n魔王の鍋を求めるのです！", NORMAL)],
      [pose(QUEEN, SMILE), say(QUEEN, "決まっていますわ。\n無敵の軍隊で\n世界を手に入れるのです！", KIRAKIRA, kind="spiky")],
      [say(MAOU, "そんなことに\n鍋は使わせないのだ！", ANGRY_F)])

story(8, 2,
      [bgm("ayashige"), enter_left(MAOU, 3), enter_left(WIZARD, 2, 1.0, WALK), enter_right(QUEEN, 8, 1.0, WALK),
       nar("女王は　玉座のうしろの\n幕を開いた。")],
      [say(QUEEN, "ごらんなさい！\nわたくしが作らせた\nもうひとりの魔王ですわ！", KIRAKIRA)],
      [se("shock"), anim(SPECIAL, WALK, 100, spawn="RightIn", to=7, time=1.6), move(QUEEN, to=9, time=0.8),
       say(SPECIAL, "マオウ……\nナベ……ヨコセ……", kind="spiky")],
      [pose(MAOU, SURPRISE, 1), say(MAOU, "わしの　にせものなのだ！？\nしかも　ものすごく\nおなかをすかせているのだ！", AMAZED)],
      [say(WIZARD, "あれは　まずい魔力で\n作られた魔王だよ！", ASE)],
      [say(MAOU, "まずい料理の始末は\nわしがつけるのだ！", ANGRY_F, kind="spiky")])

story(8, 3,
      [bgm("final"), enter_left(MAOU, 3), enter_left(BRAVE, 2, 1.0, WALK), enter_right(SPECIAL, 7, 1.2, WALK),
       nar("宮殿の大広間。\n最後の戦いが　はじまろうとしていた。")],
      [pose(SPECIAL, WAIT), say(SPECIAL, "ハラ……ヘッタ……", kind="spiky")],
      [say(BRAVE, "魔王、みんなの力を\nあわせよう！", NORMAL)],
      [say(MAOU, "みんな、ありがとうなのだ。\nさあ　仕上げの\n一品なのだ！", SMILE_F)],
      [say(MAOU, "魔王の台所\n最後の調理\n開始なのだ！", ANGRY_F, size="large", pos="center"), effect(SP_BLACK_OUT, 1.5)],
      [effect(BLACK_OUT_RELEASE, 0.8), nar("決戦の時が　来た――")])

story(8, 4,
      [bgm("ending"), enter_left(MAOU, 3), enter_left(PARTNER, 2, 1.0, WALK), enter_right(SPECIAL, 7, 1.2, WALK),
       pose(SPECIAL, WAIT), nar("戦いが終わり　宮殿に\nしずけさがもどった。")],
      [say(SPECIAL, "……オナカ……\nスイタ……", kind="soft")],
      [say(MAOU, "おまえも　ただ\nおなかがすいていたのだな。\nほら、食べるのだ。", SMILE_F)],
      [enter_right(QUEEN, 9, 1.0, WALK), say(QUEEN, "わたくしが　まちがって\nいましたわ……\nごめんなさい。", CRY_F)],
      [say(MAOU, "あやまるより先に\nみんなでごはんなのだ！", SMILE_F)],
      [bgm("ending2"), nar("その夜　宮殿では\n魔王さまの料理で　大宴会がひらかれた。")],
      [pose(MAOU, VICTORY, 1), say(PARTNER, "魔王さま、\nいい顔してるっス！", SMILE_F)],
      [say(MAOU, "おなかいっぱいは\nしあわせなのだ！", SMILE_F, size="large", pos="center"), effect(BLACK_OUT, 1.5)])


def width(line):
    """Width of a line in full-width characters (narrow ones count half)."""
    return sum(0.5 if unicodedata.east_asian_width(c) in "NaH" else 1 for c in line)


def check_fits(name, talk_no, a):
    """Every line must fit its bubble's text width (520 units; a narration 660) at its size."""
    text = a.get("Talk", "")
    if not text:
        return
    narration = a.get("Fukidashi") == "ナレーション"
    size = {"小": 29, "大": 50}.get(a.get("TalkSize", ""), 34 if narration else 36)
    room = (660 if narration else 520) / size
    lines = text.split("\n")
    assert len(lines) <= 3, f"{name} talk {talk_no}: more than three lines"
    for line in lines:
        assert width(line) <= room, f"{name} talk {talk_no}: \"{line}\" is wider than its bubble"


def action(area, talk_no, a):
    out = {"Area": area, "Stage": 0, "TalkNo": talk_no}
    out.update(a)
    return out


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    stage_of = {1: 1, 2: 3, 3: 5, 4: 5}
    for name, (area, talks) in STORIES.items():
        story_no = 0 if area == 0 else int(name.split("-")[1])
        rows = []
        for i, talk in enumerate(talks):
            for a in talk:
                check_fits(name, i, a)
                row = action(area, i, a)
                row["Stage"] = stage_of.get(story_no, 0)
                rows.append(row)
        text = json.dumps({"inputData": rows}, ensure_ascii=False, indent=1)
        (OUT / f"{name}.json").write_text(text + "\n", encoding="utf-8")
    print(f"{len(STORIES)} scripts written to {OUT}")


if __name__ == "__main__":
    main()
