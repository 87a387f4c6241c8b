<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CheckedFile</name>
    <message>
        <source>файл не открыт</source>
        <translation>file not open</translation>
    </message>
    <message>
        <source>это имя — символическая ссылка, а игра не ходит по ссылкам в своей папке; удалите ссылку</source>
        <translation>the name is a symbolic link, and the game does not follow links in its folder; remove the link</translation>
    </message>
    <message>
        <source>поиск</source>
        <translation>look up</translation>
    </message>
    <message>
        <source>замена</source>
        <translation>replace</translation>
    </message>
    <message>
        <source>замена: это имя — не обычный файл; он оставлен как есть</source>
        <translation>replace: the name is not a regular file; it is left as it is</translation>
    </message>
    <message>
        <source>запись</source>
        <translation>write</translation>
    </message>
    <message>
        <source>; файл оставлен как есть</source>
        <translation>; the file is left as it is</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>открытие</source>
        <translation>open</translation>
    </message>
    <message>
        <source>открытие: это имя — не обычный файл</source>
        <translation>open: the name is not a regular file</translation>
    </message>
    <message>
        <source>создание</source>
        <translation>create</translation>
    </message>
    <message>
        <source>блокировка</source>
        <translation>lock</translation>
    </message>
    <message>
        <source>размер</source>
        <translation>size</translation>
    </message>
    <message>
        <source>позиция</source>
        <translation>position</translation>
    </message>
    <message>
        <source>переход: отрицательная позиция</source>
        <translation>seek: negative position</translation>
    </message>
    <message>
        <source>переход</source>
        <translation>seek</translation>
    </message>
    <message>
        <source>чтение</source>
        <translation>read</translation>
    </message>
    <message>
        <source>чтение за концом файла</source>
        <translation>read past the end</translation>
    </message>
    <message>
        <source>усечение</source>
        <translation>truncate</translation>
    </message>
    <message>
        <source>сброс на диск</source>
        <translation>flush</translation>
    </message>
    <message>
        <source>закрытие</source>
        <translation>close</translation>
    </message>
    <message>
        <source>права доступа</source>
        <translation>permissions</translation>
    </message>
    <message>
        <source>открытие: на пути символическая ссылка, а по ссылкам игра не ходит</source>
        <translation>open: a symbolic link on the way, which is not followed</translation>
    </message>
    <message>
        <source>открытие: это имя — не обычный файл (папка, канал или устройство)</source>
        <translation>open: the name is not a regular file (a folder, a pipe or a device)</translation>
    </message>
    <message>
        <source>чтение: файл больше, чем читает игра (%1 байт, не более %2)</source>
        <translation>read: the file is larger than the game reads (%1 bytes, at most %2)</translation>
    </message>
</context>
<context>
    <name>Collections</name>
    <message>
        <source>%1: %2 (байт %3)</source>
        <translation>%1: %2 (at byte %3)</translation>
    </message>
    <message>
        <source>обрыв в поле «%1»: нужно байт: %2, осталось: %3</source>
        <translation>truncated in %1: %2 bytes needed, %3 left</translation>
    </message>
    <message>
        <source>неверное значение поля «%1»: %2</source>
        <translation>bad %1 %2</translation>
    </message>
    <message>
        <source>длина имени</source>
        <translation>name length</translation>
    </message>
    <message>
        <source>длина имени %1 больше 255</source>
        <translation>name length %1 over 255</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>сигнатура</source>
        <translation>magic</translation>
    </message>
    <message>
        <source>это не файл коллекции (неверная сигнатура)</source>
        <translation>not a collection file (wrong magic)</translation>
    </message>
    <message>
        <source>версия</source>
        <translation>version</translation>
    </message>
    <message>
        <source>неподдерживаемая версия %1</source>
        <translation>unsupported version %1</translation>
    </message>
    <message>
        <source>число элементов</source>
        <translation>item count</translation>
    </message>
    <message>
        <source>число элементов %1 больше %2</source>
        <translation>item count %1 over %2</translation>
    </message>
    <message>
        <source>картинка %1: это не картинка PNG</source>
        <translation>picture %1: not a PNG picture</translation>
    </message>
    <message>
        <source>картинка %1: размер %2 x %3 больше 4096 x 4096</source>
        <translation>picture %1: size %2 x %3 over 4096 x 4096</translation>
    </message>
    <message>
        <source>картинка %1: испорченные данные PNG: %2</source>
        <translation>picture %1: bad PNG data: %2</translation>
    </message>
    <message>
        <source>звук %1: %2</source>
        <translation>wave %1: %2</translation>
    </message>
    <message>
        <source>это не файл RIFF WAVE</source>
        <translation>not a RIFF WAVE file</translation>
    </message>
    <message>
        <source>блок выходит за конец звука</source>
        <translation>a chunk runs past the end of the wave</translation>
    </message>
    <message>
        <source>блок формата слишком короткий</source>
        <translation>format chunk too short</translation>
    </message>
    <message>
        <source>это не PCM 8 или 16 бит, моно или стерео, от 8000 до 48000 Гц</source>
        <translation>not 8- or 16-bit PCM, mono or stereo, 8000 to 48000 Hz</translation>
    </message>
    <message>
        <source>отсчёты раньше формата</source>
        <translation>samples before the format</translation>
    </message>
    <message>
        <source>нет формата или нет отсчётов</source>
        <translation>no format or no samples</translation>
    </message>
    <message>
        <source>коллекция картинок: нет картинок для масштаба %1</source>
        <translation>picture collection: no pictures for scale %1</translation>
    </message>
    <message>
        <source>коллекция картинок</source>
        <translation>picture collection</translation>
    </message>
    <message>
        <source>ширина образца</source>
        <translation>pattern width</translation>
    </message>
    <message>
        <source>высота образца</source>
        <translation>pattern height</translation>
    </message>
    <message>
        <source>картинка %1: неверный размер образца %2 x %3</source>
        <translation>picture %1: bad pattern size %2 x %3</translation>
    </message>
    <message>
        <source>признак прозрачности</source>
        <translation>transparent flag</translation>
    </message>
    <message>
        <source>прозрачный цвет</source>
        <translation>transparent colour</translation>
    </message>
    <message>
        <source>картинка %1: неверный прозрачный цвет</source>
        <translation>picture %1: bad transparent colour</translation>
    </message>
    <message>
        <source>число картинок</source>
        <translation>picture count</translation>
    </message>
    <message>
        <source>картинка %1: неверное число картинок %2</source>
        <translation>picture %1: bad picture count %2</translation>
    </message>
    <message>
        <source>длина PNG</source>
        <translation>PNG length</translation>
    </message>
    <message>
        <source>байты PNG</source>
        <translation>PNG bytes</translation>
    </message>
    <message>
        <source>картинка %1 в масштабе %2 не в %2 раза больше своего размера</source>
        <translation>picture %1 at scale %2 is not %2 times its size</translation>
    </message>
    <message>
        <source>картинка %1: образцов %2, больше %3</source>
        <translation>picture %1: %2 patterns, over %3</translation>
    </message>
    <message>
        <source>лишние байты после последнего элемента</source>
        <translation>unexpected bytes after the last item</translation>
    </message>
    <message>
        <source>коллекция звуков</source>
        <translation>wave collection</translation>
    </message>
    <message>
        <source>признак повтора</source>
        <translation>loop flag</translation>
    </message>
    <message>
        <source>длина звука</source>
        <translation>wave length</translation>
    </message>
    <message>
        <source>байты звука</source>
        <translation>wave bytes</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Использование: skitters [--help] [--version] [--language en|ru] [--all-screens]
Давите насекомых, которые ползают по снимку вашего рабочего стола.

  -h, --help        показать эту справку и выйти
  --version         показать версию и выйти
  --language en|ru  играть по-английски или по-русски (без выбора по-русски)
  --all-screens     играть на всех мониторах сразу (без выбора на мониторе начального окна)

Игра читает и пишет свои файлы в рабочем каталоге.
SKITTERS_SEED=N повторяет игру, которую задаёт число N.
</source>
        <translation>Usage: skitters [--help] [--version] [--language en|ru] [--all-screens]
Squash the insects that crawl over a picture of your desktop.

  -h, --help        show this help and exit
  --version         show the version and exit
  --language en|ru  play in English or in Russian (Russian unless chosen)
  --all-screens     play across every monitor at once (without it, on the start window&apos;s monitor)

The game reads and writes its files in the working directory.
SKITTERS_SEED=N replays the game that the number N seeds.
</translation>
    </message>
    <message>
        <source>skitters: неизвестный параметр «%1»</source>
        <translation>skitters: unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>skitters: у параметра «%1» нет значения</source>
        <translation>skitters: option &apos;%1&apos; needs a value</translation>
    </message>
    <message>
        <source>skitters: неизвестный язык «%1» (есть en и ru)</source>
        <translation>skitters: unknown language &apos;%1&apos; (en or ru)</translation>
    </message>
    <message>
        <source>skitters: лишний аргумент «%1»</source>
        <translation>skitters: unexpected argument &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>DXImageList</name>
    <message>
        <source>коллекция картинок: нет картинки %1, которую заменила бы эта</source>
        <translation>picture collection: no picture %1 to stand in for</translation>
    </message>
    <message>
        <source>коллекция картинок: картинка %1 размером %2 x %3, а та, которую она заменяет, — %4 x %5</source>
        <translation>picture collection: picture %1 is %2 x %3, the one it stands in for %4 x %5</translation>
    </message>
</context>
<context>
    <name>DirectDrawSurface</name>
    <message>
        <source>не удаётся записать картинку как точечный рисунок</source>
        <translation>cannot encode the picture as a bitmap</translation>
    </message>
</context>
<context>
    <name>GameResources</name>
    <message>
        <source>номер %1</source>
        <translation>number %1</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1: у картинки %2 нет размера</source>
        <translation>%1: the picture %2 has no size</translation>
    </message>
    <message>
        <source>%1: картинки %2 нет (картинок в файле: %3)</source>
        <translation>%1: the picture %2 is missing (the file holds %3)</translation>
    </message>
    <message>
        <source>%1: картинки %2 нет</source>
        <translation>%1: the picture %2 is missing</translation>
    </message>
    <message>
        <source>%1: звука «%2» нет</source>
        <translation>%1: the sound &quot;%2&quot; is missing</translation>
    </message>
</context>
<context>
    <name>ScreenCapture</name>
    <message>
        <source>skitters: снимок рабочего стола получен от портала снимков экрана</source>
        <translation>skitters: the desktop picture comes from the desktop&apos;s screenshot portal</translation>
    </message>
    <message>
        <source>снимок портала пуст</source>
        <translation>the portal&apos;s picture is blank</translation>
    </message>
    <message>
        <source>skitters: снять рабочий стол не удалось (%1); игра идёт на деревянном столе</source>
        <translation>skitters: the desktop could not be captured (%1); the game plays over a wooden desk</translation>
    </message>
</context>
<context>
    <name>ScreenChoice</name>
    <message>
        <source>игра идёт при масштабе от %1 до %2 на экранах до %3 точек по стороне</source>
        <translation>it plays at scales from %1 to %2 on screens of up to %3 pixels a side</translation>
    </message>
    <message>
        <source>%1=%2 задаёт масштаб, при котором игра не идёт; %3</source>
        <translation>%1=%2 asks for a scale the game cannot play at; %3</translation>
    </message>
    <message>
        <source>у экрана «%1» масштаб %2 и %3 x %4 точек, на таком игра не идёт; %5</source>
        <translation>the screen &quot;%1&quot; has a scale of %2 and %3 x %4 pixels, which the game cannot play on; %5</translation>
    </message>
    <message>
        <source>на всех мониторах сразу игра идёт только при одном масштабе, а у мониторов он разный (%1); игра идёт на мониторе начального окна</source>
        <translation>the game plays across all monitors only when they share one scale, and these differ (%1); it plays on the start window&apos;s monitor</translation>
    </message>
</context>
<context>
    <name>ScreenshotPortal</name>
    <message>
        <source>сеансовая шина не отвечает</source>
        <translation>the session bus does not answer</translation>
    </message>
    <message>
        <source>портала рабочего стола нет (%1)</source>
        <translation>there is no desktop portal (%1)</translation>
    </message>
    <message>
        <source>не удаётся ждать ответа портала</source>
        <translation>cannot listen for the portal&apos;s answer</translation>
    </message>
    <message>
        <source>портал рабочего стола не делает снимков экрана (%1)</source>
        <translation>the desktop portal takes no screenshots (%1)</translation>
    </message>
    <message>
        <source>портал снимков экрана не ответил за %1 с</source>
        <translation>the screenshot portal did not answer within %1 s</translation>
    </message>
    <message>
        <source>снимок экрана отменён</source>
        <translation>the screenshot was cancelled</translation>
    </message>
    <message>
        <source>портал снимков экрана не справился (ответ %1)</source>
        <translation>the screenshot portal failed (answer %1)</translation>
    </message>
    <message>
        <source>портал снимков экрана не дал файла снимка</source>
        <translation>the screenshot portal gave no picture file</translation>
    </message>
    <message>
        <source>не удаётся прочитать снимок портала %1: %2</source>
        <translation>cannot read the portal&apos;s picture %1: %2</translation>
    </message>
    <message>
        <source>снимок портала размером %1 не подходит к рабочему столу размером %2</source>
        <translation>the portal&apos;s picture of %1 does not fit the desktop of %2</translation>
    </message>
    <message>
        <source>нет сеансовой шины</source>
        <translation>no session bus</translation>
    </message>
    <message>
        <source>сеансовая шина недоступна (%1)</source>
        <translation>cannot reach the session bus (%1)</translation>
    </message>
    <message>
        <source>игру закрыли раньше, чем ответил портал снимков экрана</source>
        <translation>the game was ended before the screenshot portal answered</translation>
    </message>
    <message>
        <source>портал снимков экрана не назвал своего файла снимка (%1)</source>
        <translation>the screenshot portal named no picture file of its own (%1)</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Неизвестная ошибка</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <source>Автор</source>
        <translation>Author</translation>
    </message>
</context>
<context>
    <name>TFormHero</name>
    <message>
        <source>В списке героев сохраняются только буквы кириллицы и латиницы, цифры и обычные знаки.</source>
        <translation>The hall of fame keeps only Latin and Cyrillic letters, digits and the common signs.</translation>
    </message>
    <message>
        <source>Ваше имя:</source>
        <translation>Your name:</translation>
    </message>
    <message>
        <source>Неизвестный герой</source>
        <translation>Unknown hero</translation>
    </message>
    <message>
        <source>&amp;ВПИСАТЬ</source>
        <translation>&amp;SAVE</translation>
    </message>
    <message>
        <source>&amp;ОТКАЗАТЬСЯ</source>
        <translation>&amp;CANCEL</translation>
    </message>
    <message>
        <source>Сохранить результат</source>
        <translation>Save the Score</translation>
    </message>
    <message>
        <source>«%1»: имя «%2» не может быть сохранено. %3</source>
        <translation>&quot;%1&quot;: the name &quot;%2&quot; cannot be kept. %3</translation>
    </message>
</context>
<context>
    <name>TFormSound</name>
    <message>
        <source>ЗВУКИ</source>
        <translation>SOUNDS</translation>
    </message>
    <message>
        <source>МУЗЫКА</source>
        <translation>MUSIC</translation>
    </message>
    <message>
        <source>ГОТОВО</source>
        <translation>DONE</translation>
    </message>
    <message>
        <source>Звуковая</source>
        <translation>Sound</translation>
    </message>
</context>
<context>
    <name>TFormStatist</name>
    <message>
        <source>Славные Герои</source>
        <translation>Glorious Heroes</translation>
    </message>
    <message>
        <source>Новый Герой</source>
        <translation>New Hero</translation>
    </message>
    <message>
        <source>ГОТОВО</source>
        <translation>DONE</translation>
    </message>
    <message>
        <source>записей в файле %1, больше, чем %2, которые показывает список героев; показаны первые %2, а остальные остаются в файле нетронутыми.</source>
        <translation>the file holds %1 records, more than the %2 the hall of fame lists; the first %2 are listed and the others stay in the file untouched.</translation>
    </message>
    <message>
        <source>у файла повреждён хвост: байты после последней целой записи (%1) не прочитаны. Целые записи показаны.</source>
        <translation>the file has a damaged tail: %1 bytes after the last complete record are not read. The complete records are listed.</translation>
    </message>
    <message>
        <source>«%1»: %2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Skitters — помощь</source>
        <translation>Skitters — help</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Не удаётся открыть файл справки &quot;%1&quot;: %2</source>
        <translation>Cannot open the help file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>%1
Без него игра не может начаться; установка игры заново восстановит её файлы.</source>
        <translation>%1
The game cannot start without it; installing the game again restores its files.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>skitters: игре нужен графический рабочий стол (X11 или Wayland), а дисплей не задан (DISPLAY, WAYLAND_DISPLAY).</source>
        <translation>skitters: the game needs a graphical desktop session (X11 or Wayland); no display is set (DISPLAY, WAYLAND_DISPLAY).</translation>
    </message>
    <message>
        <source>skitters: игре нужен графический рабочий стол (X11 или Wayland), а подключиться к нему не удалось.</source>
        <translation>skitters: the game needs a graphical desktop session (X11 or Wayland), and none could be reached.</translation>
    </message>
    <message>
        <source>Скиттерс уже запущен в этой папке (%1). В одной папке играет только одна копия игры, чтобы ни одна не потеряла рекорды другой.</source>
        <translation>Skitters is already running in this folder (%1). Only one copy of the game plays in a folder at a time, so that neither loses the other&apos;s records.</translation>
    </message>
    <message>
        <source>skitters: сеанс D-Bus (%1) не отвечает; игра идёт без него</source>
        <translation>skitters: the session bus (%1) does not answer; the game plays without it</translation>
    </message>
</context>
</TS>
