// The game's help, one HTML page with a table of contents, in the subset of HTML and CSS that the
// start window's help browser shows: "skithelp.hlp" in Russian and the same page in English.
#include "Language.h"
#include "MakeData.h"

#include <QByteArray>
#include <QFile>

#include <stdexcept>

namespace {

// Both pages share their look.
const char Style[] = R"HTML(<style>
body { font-family: "DejaVu Sans", sans-serif; font-size: 10pt; color: #2b2118; background-color: #fffaf0; }
h1 { color: #c0391b; font-size: 20pt; }
h2 { color: #1f6e3c; font-size: 14pt; margin-top: 18px; }
td, th { padding: 3px 8px; }
th { background-color: #f3dca8; }
.key { font-weight: bold; color: #1f3c8c; }
.note { color: #6b5a48; font-style: italic; }
</style>
)HTML";

// Begins at the body tag and runs to the closing html tag, because WriteHelp supplies what comes
// before and adds nothing after. The eight links of the contents work by name: each target, from
// "rules" to "sound", must match the name of an anchor in a heading below, so renaming one means
// changing both places. The classes "key" and "note" take their look from Style. The text is a raw
// string, so quotes and line breaks stand as they are, and it ends at the first closing bracket
// followed by HTML and a quote.
const char RussianHelp[] = R"HTML(<body>
<h1>Skitters</h1>
<p>Насекомые разбежались по вашему рабочему столу. Берите газету и наведите порядок!</p>

<h2>Содержание</h2>
<ul>
<li><a href="#rules">Правила игры</a></li>
<li><a href="#insects">Насекомые и очки</a></li>
<li><a href="#levels">Уровни</a></li>
<li><a href="#weapons">Оружие и как его получить</a></li>
<li><a href="#controls">Клавиши и мышь</a></li>
<li><a href="#menu">Главное меню</a></li>
<li><a href="#heroes">Славные Герои</a></li>
<li><a href="#sound">Звук и музыка</a></li>
</ul>

<h2><a name="rules"></a>Правила игры</h2>
<p>Когда вы нажимаете «Играть», игра снимает картинку с вашего рабочего стола и показывает её на
весь экран. По ней ползают и летают насекомые. Ваше оружие следует за мышью вместо курсора:
наведите его на насекомое и бейте.</p>
<ul>
<li>За каждое раздавленное насекомое начисляются очки — его стоимость.</li>
<li>Насекомое, убежавшее за край экрана, стоит вам половину своей стоимости (с округлением
вниз). Если оно вернётся и снова убежит, вы снова потеряете столько же.</li>
<li>Чем больше очков, тем выше уровень: насекомых становится больше, и приходят всё новые виды.</li>
<li>Очки открывают новое оружие: чем сильнее оружие, тем больше очков нужно набрать.</li>
</ul>

<h2><a name="insects"></a>Насекомые и очки</h2>
<table border="1" cellspacing="0">
<tr><th>Насекомое</th><th>Очки</th><th>Повадки</th></tr>
<tr><td>Муравей</td><td align="right">10</td><td>шустро бегает по столу</td></tr>
<tr><td>Муха</td><td align="right">20</td><td>ползает и вдруг взлетает</td></tr>
<tr><td>Клоп</td><td align="right">30</td><td>ползёт медленно, с остановками</td></tr>
<tr><td>Зелёная муха</td><td align="right">25</td><td>ползает и летает быстрее обычной</td></tr>
<tr><td>Синяя муха</td><td align="right">40</td><td>самая быстрая из мух</td></tr>
<tr><td>Прыгун</td><td align="right">10</td><td>не летает, а прыгает</td></tr>
<tr><td>Колорадский жук</td><td align="right">35</td><td>ползёт ровно, без остановок</td></tr>
<tr><td>Таракан</td><td align="right">55</td><td>очень быстрый и бегает далеко</td></tr>
</table>
<p class="note">Насекомые перечислены в том порядке, в каком они появляются в игре.</p>

<h2><a name="levels"></a>Уровни</h2>
<p>Уровень зависит от очков текущей игры. Поначалу по экрану бегает один муравей; дальше:</p>
<table border="1" cellspacing="0">
<tr><th>Очки игры</th><th>Насекомых сразу</th><th>Новый вид</th></tr>
<tr><td align="right">20</td><td align="center">2</td><td>—</td></tr>
<tr><td align="right">50</td><td align="center">2</td><td>муха</td></tr>
<tr><td align="right">100</td><td align="center">3</td><td>клоп</td></tr>
<tr><td align="right">150</td><td align="center">4</td><td>зелёная муха</td></tr>
<tr><td align="right">200</td><td align="center">4</td><td>синяя муха</td></tr>
<tr><td align="right">300</td><td align="center">5</td><td>прыгун</td></tr>
<tr><td align="right">500</td><td align="center">6</td><td>колорадский жук</td></tr>
<tr><td align="right">800</td><td align="center">7</td><td>таракан</td></tr>
</table>
<p>Беглецы отнимают очки и у уровня, поэтому уровень может и снизиться.</p>

<h2><a name="weapons"></a>Оружие и как его получить</h2>
<p>В начале игры у вас есть только свёрнутая газета. Каждое другое оружие копит очки само по
себе: оно открывается, когда очков, набранных с момента его последнего открытия, становится
<b>больше</b> указанного числа. Очки за беглецов вычитаются и здесь. Новое оружие сразу
оказывается у вас в руке, и игра сообщает о нём.</p>
<table border="1" cellspacing="0">
<tr><th>Клавиша</th><th>Оружие</th><th>Открывается</th><th>Запас</th></tr>
<tr><td align="center">1</td><td>Свёрнутая газета</td><td>с самого начала</td><td>без ограничений</td></tr>
<tr><td align="center">2</td><td>Мухобойка</td><td>больше 50 очков</td><td>без ограничений</td></tr>
<tr><td align="center">3</td><td>Дихлофос</td><td>больше 150 очков</td><td>99 зарядов</td></tr>
<tr><td align="center">4</td><td>Молоток</td><td>больше 300 очков</td><td>без ограничений</td></tr>
<tr><td align="center">5</td><td>Пистолет</td><td>больше 800 очков</td><td>9 патронов</td></tr>
<tr><td align="center">6</td><td>Граната</td><td>больше 1200 очков</td><td>3 гранаты</td></tr>
<tr><td align="center">7</td><td>Красная кнопка</td><td>больше 3000 очков</td><td>1 нажатие</td></tr>
</table>
<ul>
<li><b>Дихлофос</b> выпускает облако газа, пока кнопка мыши нажата; насекомые в облаке
травятся, мечутся и погибают.</li>
<li><b>Пистолет</b> стреляет туда, куда смотрит прицел, который виден выше и левее пистолета; пуля оставляет дырку.</li>
<li><b>Граната</b> взрывается и уничтожает всех насекомых, до которых достаёт взрыв.</li>
<li><b>Красная кнопка</b> медленно окрашивает весь экран в серый цвет и очищает его от
насекомых. Вы получаете 10000 очков в награду, а уровни начинаются сначала. После нажатия
кнопку нужно заработать снова.</li>
</ul>
<p><b>Пополнение запаса.</b> Когда у оружия с запасом, которое у вас уже есть, снова набирается
нужное число очков, запас восполняется полностью.</p>
<p class="note">В новой игре остаётся только газета. Оружие, заработанное снова, приходит с тем
запасом, что остался в нём с прошлой игры: граната без гранат пропускается, пока её запас не
пополнится.</p>

<h2><a name="controls"></a>Клавиши и мышь</h2>
<table border="1" cellspacing="0">
<tr><th>Где</th><th>Что нажать</th><th>Что происходит</th></tr>
<tr><td>В игре</td><td><span class="key">Левая</span> или <span class="key">средняя</span> кнопка мыши</td><td>удар выбранным оружием</td></tr>
<tr><td>В игре</td><td><span class="key">Правая</span> кнопка мыши</td><td>следующее оружие: газета, мухобойка,
дихлофос, молоток, пистолет, граната, кнопка; на первом ещё не открытом оружии — снова газета</td></tr>
<tr><td>В игре</td><td>Клавиши <span class="key">1</span> … <span class="key">7</span></td><td>выбрать оружие по номеру из таблицы выше</td></tr>
<tr><td>В игре</td><td><span class="key">P</span> или <span class="key">Pause</span></td><td>пауза; та же клавиша или
щелчок мыши — играть дальше. Игра встаёт на паузу и сама, когда другое окно забирает фокус</td></tr>
<tr><td>В игре</td><td><span class="key">Esc</span></td><td>вернуться в главное меню</td></tr>
<tr><td>В меню</td><td><span class="key">Enter</span></td><td>начать новую игру</td></tr>
<tr><td>В меню</td><td><span class="key">Esc</span></td><td>выйти из игры</td></tr>
<tr><td>В меню</td><td><span class="key">F1</span></td><td>эта помощь</td></tr>
</table>

<h2><a name="menu"></a>Главное меню</h2>
<ul>
<li><b>Играть</b> — новая игра; прежняя игра и её очки пропадают.</li>
<li><b>Продолжить</b> — вернуться в прерванную игру. Кнопка появляется, когда вы впервые
выйдете из игры в меню.</li>
<li><b>Звук</b> — включить или выключить звуки и музыку.</li>
<li><b>Герои</b> — таблица лучших результатов.</li>
<li><b>Автор</b> — об игре и её авторе.</li>
<li><b>Помощь</b> — эта страница.</li>
<li><b>Выход</b> — закончить игру.</li>
</ul>

<h2><a name="heroes"></a>Славные Герои</h2>
<p>В окне «Славные Герои» записаны лучшие результаты, от большего к меньшему. Кнопка
«Новый Герой» становится доступна, когда вы сыграли хотя бы одну игру: введите своё имя в окне
«Сохранить результат» и нажмите «ВПИСАТЬ» или Enter — запишутся очки последней игры.</p>
<p>Для каждого имени хранится один результат. Если под тем же именем уже записано больше очков,
ничего не меняется; иначе запись обновляется. Большие и маленькие буквы различаются:
«Вася» и «вася» — разные герои.</p>

<h2><a name="sound"></a>Звук и музыка</h2>
<p>В окне «Звуковая» два переключателя: <b>ЗВУКИ</b> — звуки ударов, выстрелов и взрывов,
<b>МУЗЫКА</b> — музыка меню и игры. Звуки слушаются переключателя сразу; музыка — когда
игра запускает её в следующий раз. Настройки сохраняются при выходе из игры.</p>
</body>
</html>
)HTML";

// Keeps the same sections, anchor names and table figures as the Russian body, in the same order.
// The figures are typed in by hand in both and nothing here compares them, so a change to points,
// levels, weapons or keys has to be made twice. Within one page they must agree too: the insect
// table follows the order in which the level table brings the kinds in, and a runaway's cost
// follows from its points, for example 12 for a green fly worth 25. Dashes and ellipses are plain
// UTF-8 characters, which the page's declared character set covers.
const char EnglishHelp[] = R"HTML(<body>
<h1>Skitters</h1>
<p>Insects have scattered all over your desktop. Grab a newspaper and clean up!</p>

<h2>Contents</h2>
<ul>
<li><a href="#rules">How to play</a></li>
<li><a href="#insects">Insects and points</a></li>
<li><a href="#levels">Levels</a></li>
<li><a href="#weapons">Weapons and how to earn them</a></li>
<li><a href="#controls">Keys and mouse</a></li>
<li><a href="#menu">Main menu</a></li>
<li><a href="#heroes">Glorious Heroes</a></li>
<li><a href="#sound">Sound and music</a></li>
</ul>

<h2><a name="rules"></a>How to play</h2>
<p>When you press "Play", the game takes a picture of your desktop and shows it over the whole
screen. Insects crawl and fly over it. Your weapon follows the mouse in place of the pointer:
aim it at an insect and strike.</p>
<ul>
<li>Every insect you squash scores its worth in points.</li>
<li>An insect that runs off the edge of the screen costs you half its worth (rounded
down). If it comes back and runs off again, you lose as much again.</li>
<li>The more points, the higher the level: more insects come, and new kinds join them.</li>
<li>Points unlock new weapons: the stronger the weapon, the more points it takes.</li>
</ul>

<h2><a name="insects"></a>Insects and points</h2>
<table border="1" cellspacing="0">
<tr><th>Insect</th><th>Points</th><th>Habits</th></tr>
<tr><td>Ant</td><td align="right">10</td><td>scurries briskly over the desk</td></tr>
<tr><td>Fly</td><td align="right">20</td><td>crawls and suddenly takes off</td></tr>
<tr><td>Bug</td><td align="right">30</td><td>crawls slowly, stopping now and then</td></tr>
<tr><td>Green fly</td><td align="right">25</td><td>crawls and flies faster than the common fly</td></tr>
<tr><td>Blue fly</td><td align="right">40</td><td>the fastest of the flies</td></tr>
<tr><td>Jumper</td><td align="right">10</td><td>does not fly but jumps</td></tr>
<tr><td>Colorado beetle</td><td align="right">35</td><td>crawls steadily, never stopping</td></tr>
<tr><td>Cockroach</td><td align="right">55</td><td>very fast and runs far</td></tr>
</table>
<p class="note">The insects are listed in the order in which they appear in the game.</p>

<h2><a name="levels"></a>Levels</h2>
<p>The level depends on the points of the current game. At first a single ant runs over the screen; then:</p>
<table border="1" cellspacing="0">
<tr><th>Points of the game</th><th>Insects at once</th><th>New kind</th></tr>
<tr><td align="right">20</td><td align="center">2</td><td>—</td></tr>
<tr><td align="right">50</td><td align="center">2</td><td>fly</td></tr>
<tr><td align="right">100</td><td align="center">3</td><td>bug</td></tr>
<tr><td align="right">150</td><td align="center">4</td><td>green fly</td></tr>
<tr><td align="right">200</td><td align="center">4</td><td>blue fly</td></tr>
<tr><td align="right">300</td><td align="center">5</td><td>jumper</td></tr>
<tr><td align="right">500</td><td align="center">6</td><td>Colorado beetle</td></tr>
<tr><td align="right">800</td><td align="center">7</td><td>cockroach</td></tr>
</table>
<p>Runaways take points from the level too, so the level can also go down.</p>

<h2><a name="weapons"></a>Weapons and how to earn them</h2>
<p>At the start of a game you have only a rolled newspaper. Every other weapon gathers points
of its own: it is unlocked when the points scored since it was last unlocked come to
<b>more</b> than the number given. Points for runaways are taken off here too. A new weapon
is in your hand at once, and the game announces it.</p>
<table border="1" cellspacing="0">
<tr><th>Key</th><th>Weapon</th><th>Unlocked at</th><th>Supply</th></tr>
<tr><td align="center">1</td><td>Rolled newspaper</td><td>from the very start</td><td>unlimited</td></tr>
<tr><td align="center">2</td><td>Fly swatter</td><td>more than 50 points</td><td>unlimited</td></tr>
<tr><td align="center">3</td><td>Bug spray</td><td>more than 150 points</td><td>99 puffs</td></tr>
<tr><td align="center">4</td><td>Hammer</td><td>more than 300 points</td><td>unlimited</td></tr>
<tr><td align="center">5</td><td>Pistol</td><td>more than 800 points</td><td>9 bullets</td></tr>
<tr><td align="center">6</td><td>Grenade</td><td>more than 1200 points</td><td>3 grenades</td></tr>
<tr><td align="center">7</td><td>Red button</td><td>more than 3000 points</td><td>1 press</td></tr>
</table>
<ul>
<li><b>Bug spray</b> lets out a cloud of gas while the mouse button is held down; insects in
the cloud are poisoned, dash about and die.</li>
<li><b>Pistol</b> shoots where the sight points, which you see above and to the left of the pistol; the bullet leaves a hole.</li>
<li><b>Grenade</b> explodes and destroys every insect the blast reaches.</li>
<li><b>Red button</b> slowly turns the whole screen grey and clears it of
insects. You get 10000 points as a reward, and the levels start over. After a press
the button has to be earned again.</li>
</ul>
<p><b>Refilling the supply.</b> When a weapon with a supply that you already have gathers its
number of points again, its supply is filled up completely.</p>
<p class="note">A new game leaves you only the newspaper. A weapon earned again comes with the
supply it had left from the last game: a grenade without grenades is skipped until its supply
is refilled.</p>

<h2><a name="controls"></a>Keys and mouse</h2>
<table border="1" cellspacing="0">
<tr><th>Where</th><th>What to press</th><th>What happens</th></tr>
<tr><td>In the game</td><td><span class="key">Left</span> or <span class="key">middle</span> mouse button</td><td>strike with the chosen weapon</td></tr>
<tr><td>In the game</td><td><span class="key">Right</span> mouse button</td><td>the next weapon: newspaper, swatter,
spray, hammer, pistol, grenade, button; at the first weapon not yet unlocked, the newspaper again</td></tr>
<tr><td>In the game</td><td>Keys <span class="key">1</span> … <span class="key">7</span></td><td>choose a weapon by its number in the table above</td></tr>
<tr><td>In the game</td><td><span class="key">P</span> or <span class="key">Pause</span></td><td>pause; the same key or
a click plays on. The game pauses by itself too when another window takes the focus</td></tr>
<tr><td>In the game</td><td><span class="key">Esc</span></td><td>back to the main menu</td></tr>
<tr><td>In the menu</td><td><span class="key">Enter</span></td><td>start a new game</td></tr>
<tr><td>In the menu</td><td><span class="key">Esc</span></td><td>quit the game</td></tr>
<tr><td>In the menu</td><td><span class="key">F1</span></td><td>this help</td></tr>
</table>

<h2><a name="menu"></a>Main menu</h2>
<ul>
<li><b>Play</b> — a new game; the game before and its points are gone.</li>
<li><b>Continue</b> — back to the game you left. The button appears when you first
leave a game for the menu.</li>
<li><b>Sound</b> — switch the sounds and the music on or off.</li>
<li><b>Heroes</b> — the table of the best scores.</li>
<li><b>Author</b> — about the game and its author.</li>
<li><b>Help</b> — this page.</li>
<li><b>Quit</b> — end the game.</li>
</ul>

<h2><a name="heroes"></a>Glorious Heroes</h2>
<p>The "Glorious Heroes" window keeps the best scores, from the highest down. The
"New Hero" button is there once you have played at least one game: type your name in the
"Save the score" window and press "ENTER" or the Enter key, and the points of the last game are written down.</p>
<p>One score is kept for each name. If the same name already holds more points,
nothing changes; otherwise the record is updated. Capital and small letters differ:
"Bob" and "bob" are different heroes.</p>

<h2><a name="sound"></a>Sound and music</h2>
<p>The "Sound" window has two switches: <b>SOUNDS</b>, the sounds of strikes, shots and blasts,
and <b>MUSIC</b>, the music of the menu and the game. The sounds follow their switch at once; the music
the next time the game starts it. The settings are kept when you quit the game.</p>
</body>
</html>
)HTML";

// Each language's help: its title and its body.
struct THelpPage {
    // Decides two things in WriteHelp: the language code in the page's html tag and, through
    // LanguageFile, the name of the file. It does not choose the text, so a row that pairs a
    // language with the wrong body would still be written without complaint, under that language's
    // name.
    TLanguage Language;
    // Put into the title element as it stands, with no escaping, so an ampersand or an angle
    // bracket would have to be written as an HTML entity. The bytes go into the page unconverted
    // and must therefore be UTF-8, like the dash in both titles.
    const char* Title;
    // Points to one of the arrays above, which last as long as the program, so nothing is owned or
    // freed here. The text must open with the body tag and close both the body and the html
    // element; a fragment without them would leave the page unfinished.
    const char* Body;
};

// One row makes one file, written in this order. A further language needs its body above and a row
// here, and LanguageFile must give it a name of its own: with the same name as another row, the
// later page would replace the earlier one. Style and the frame of the page come from WriteHelp
// and need no change.
const THelpPage HelpPages[] = {
    {TLanguage::Russian, "Skitters — помощь", RussianHelp},
    {TLanguage::English, "Skitters — help", EnglishHelp},
};

}  // namespace

// Puts each page together in memory and then writes it in one go, replacing a file that is already
// there. The folder must exist, since opening a file does not create it. The first failure throws
// and ends the work: if the Russian page cannot be written, the English one is not tried, and if
// the English one fails, the Russian file stays behind. A caller that gets no exception has had
// both pages accepted for writing.
void WriteHelp(const QString& dir)
{
    // The pages share nothing but Style, and the byte array, path and file are made anew in each
    // round, so no text of one page can slip into the next.
    for (const THelpPage& page : HelpPages) {
        // The first piece is made a QByteArray so that the plus signs join text; two bare
        // character pointers cannot be added in C++. The order matters: the character set is
        // declared before the title, which already holds a character outside ASCII, and Style has
        // to come before the head is closed. The body follows last and brings its own closing
        // tags. Since the pieces are joined as bytes, the size compared below is a count of bytes
        // and not of letters: a Cyrillic letter counts as two.
        const QByteArray html = QByteArray("<!DOCTYPE html>\n<html lang=\"") + LanguageCode(page.Language) +
                                "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + page.Title + "</title>\n" + Style +
                                "</head>\n" + page.Body;
        // The base name is the same for both pages, and LanguageFile turns it into the one for the
        // language. The slash is added here, so the folder can be given without one. An empty
        // folder would not mean the current one: the path would then start with the slash and
        // point to the root of the file system; a dot names the current folder.
        const QString path = dir + "/" + QString::fromStdString(LanguageFile("skithelp.hlp", page.Language));
        // Lives for one round of the loop, so the file is closed before the next page is begun,
        // and also when the exception below leaves the function. No explicit close is needed on
        // either path.
        QFile file(path);
        // The write is tried only if the open succeeded, as the second half of the condition is
        // skipped otherwise. It returns the number of bytes taken or -1 on an error, so comparing
        // with the full size catches a partial write as well as a failed one. Truncating matters
        // when a page gets shorter: without it the tail of the old text could remain after the new
        // closing tag. The file is not opened in text mode, so line ends go out as they stand here
        // on any platform. Both kinds of failure share one message, with the path and Qt's reason.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(html) != html.size())
            throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    }
}
