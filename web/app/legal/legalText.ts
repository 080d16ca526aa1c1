// The legal text the user agrees to, in the three interface languages. A
// change to what it says must come with a new LEGAL_VERSION (consent.ts), so
// that everyone is asked again.

/** The outside pages the legal text links to. */
export const LEGAL_LINKS = {
  youtubeTerms: "https://www.youtube.com/t/terms",
  googlePrivacy: "https://www.google.com/policies/privacy",
} as const;

export type LegalLinkKey = keyof typeof LEGAL_LINKS;

export interface LegalSection {
  title: string;
  paragraphs: string[];
  link?: { to: LegalLinkKey; label: string };
}

export interface LegalText {
  title: string;
  updated: string;
  sections: LegalSection[];
}

const en: LegalText = {
  title: "Privacy and terms",
  updated: "Updated 25 November 2026",
  sections: [
    {
      title: "About the app",
      paragraphs: [
        "Orvello is a catalogue of videos from YouTube channels selected by our editors. The app uses YouTube API Services: video information comes through the YouTube Data API, and playback happens in the official embedded YouTube player.",
        "The app does not download videos, does not modify the player and does not remove ads. The videos belong to their authors. Categories, topics, speakers and collections are assigned by our editors and are not YouTube data.",
      ],
    },
    {
      title: "Terms of use",
      paragraphs: ["By using the app, you agree to be bound by the YouTube Terms of Service."],
      link: { to: "youtubeTerms", label: "YouTube Terms of Service" },
    },
    {
      title: "What data we collect",
      paragraphs: [
        "The app has no accounts. We do not ask for your name, email or password (a contact in the feedback form is up to you), and we do not get access to your Google or YouTube account.",
        "Saved videos, “Watch later”, watch history, playback positions and settings are stored only on your device. They are not sent to our server.",
      ],
    },
    {
      title: "Requests to the server",
      paragraphs: [
        "The catalogue is loaded from our own server at a hosting provider. A request contains only what you ask to see, for example the search text and the selected languages and filters.",
        "The hosting provider processes your IP address and technical request logs. They are kept for a limited time for diagnostics and protection against abuse. We build no profiles from them, and we neither sell nor share them.",
      ],
    },
    {
      title: "Messages to the editors",
      paragraphs: [
        "When you send a message through the feedback form (a channel suggestion, a request to remove a channel or another question), we store its text, the link and your contact if you gave one, together with an irreversible fingerprint of your IP address instead of the address itself. Only the editors see it, and only to review and answer it.",
      ],
    },
    {
      title: "The YouTube player and Google",
      paragraphs: [
        "When you open a video, the player is loaded from YouTube. YouTube may collect information about what you watch, store cookies or similar technologies and show ads under the Google Privacy Policy. The app neither controls nor receives that data.",
      ],
      link: { to: "googlePrivacy", label: "Google Privacy Policy" },
    },
    {
      title: "How to delete data",
      paragraphs: [
        "You can delete the watch history and all local data under “Settings” → “Data”. Apart from messages you send us, there is no personal data on our server. To have a message deleted, ask for it through the same form.",
      ],
    },
    {
      title: "Changes",
      paragraphs: ["If these provisions change, the app will show the new version and ask you to agree again."],
    },
  ],
};

const uk: LegalText = {
  title: "Приватність та умови",
  updated: "Оновлено 25 листопада 2026 року",
  sections: [
    {
      title: "Про застосунок",
      paragraphs: [
        "Orvello — це каталог відео з YouTube-каналів, дібраних нашою редакцією. Застосунок використовує YouTube API Services: відомості про відео надходять через YouTube Data API, а відтворення відбувається в офіційному вбудованому програвачі YouTube.",
        "Застосунок не завантажує відео, не змінює програвач і не прибирає рекламу. Відео належать їхнім авторам. Категорії, теми, спікерів і добірки призначає наша редакція, це не дані YouTube.",
      ],
    },
    {
      title: "Умови користування",
      paragraphs: ["Користуючись застосунком, ви погоджуєтеся дотримуватися Умов використання YouTube."],
      link: { to: "youtubeTerms", label: "Умови використання YouTube" },
    },
    {
      title: "Які дані ми збираємо",
      paragraphs: [
        "У застосунку немає облікових записів. Ми не питаємо вашого імені, електронної пошти чи пароля (контакт у формі зворотного зв'язку залишаєте лише за бажанням) і не отримуємо доступу до вашого облікового запису Google або YouTube.",
        "Збережені відео, «Подивитися пізніше», історія переглядів, позиції відтворення та налаштування зберігаються лише на вашому пристрої. Вони не надсилаються на наш сервер.",
      ],
    },
    {
      title: "Запити до сервера",
      paragraphs: [
        "Каталог завантажується з нашого власного сервера в хостинг-провайдера. Запит містить лише те, що ви хочете побачити, наприклад текст пошуку, вибрані мови та фільтри.",
        "Хостинг-провайдер обробляє вашу IP-адресу та технічні журнали запитів. Вони зберігаються обмежений час для діагностики та захисту від зловживань. Ми не складаємо за ними профілів, не продаємо їх і нікому не передаємо.",
      ],
    },
    {
      title: "Звернення до редакції",
      paragraphs: [
        "Коли ви надсилаєте звернення через форму зворотного зв'язку (пропозицію каналу, прохання прибрати канал чи інше питання), ми зберігаємо його текст, посилання та контакт, якщо ви його вказали, разом із незворотним відбитком вашої IP-адреси замість самої адреси. Його бачить лише редакція і лише для того, щоб розглянути звернення й відповісти.",
      ],
    },
    {
      title: "Програвач YouTube і Google",
      paragraphs: [
        "Коли ви відкриваєте відео, програвач завантажується з YouTube. YouTube може збирати відомості про перегляд, зберігати файли cookie чи подібні технології та показувати рекламу відповідно до Політики конфіденційності Google. Застосунок не керує цими даними й не отримує їх.",
      ],
      link: { to: "googlePrivacy", label: "Політика конфіденційності Google" },
    },
    {
      title: "Як видалити дані",
      paragraphs: [
        "Історію переглядів і всі локальні дані можна видалити в розділі «Налаштування» → «Дані». Крім звернень, які ви нам надсилаєте, на нашому сервері немає персональних даних. Щоб видалити звернення, попросіть про це через ту саму форму.",
      ],
    },
    {
      title: "Зміни",
      paragraphs: ["Якщо ці положення зміняться, застосунок покаже нову редакцію та знову попросить вашої згоди."],
    },
  ],
};

const ru: LegalText = {
  title: "Конфиденциальность и условия",
  updated: "Обновлено 25 ноября 2026 года",
  sections: [
    {
      title: "О приложении",
      paragraphs: [
        "Orvello — это каталог видео с YouTube-каналов, отобранных нашей редакцией. Приложение использует YouTube API Services: сведения о видео поступают через YouTube Data API, а воспроизведение происходит в официальном встроенном проигрывателе YouTube.",
        "Приложение не скачивает видео, не изменяет проигрыватель и не убирает рекламу. Видео принадлежат их авторам. Категории, темы, спикеров и подборки назначает наша редакция, это не данные YouTube.",
      ],
    },
    {
      title: "Условия использования",
      paragraphs: ["Пользуясь приложением, вы соглашаетесь соблюдать Условия использования YouTube."],
      link: { to: "youtubeTerms", label: "Условия использования YouTube" },
    },
    {
      title: "Какие данные мы собираем",
      paragraphs: [
        "В приложении нет учётных записей. Мы не спрашиваем ваше имя, электронную почту или пароль (контакт в форме обратной связи вы оставляете только по желанию) и не получаем доступа к вашему аккаунту Google или YouTube.",
        "Сохранённые видео, «Посмотреть позже», история просмотров, позиции воспроизведения и настройки хранятся только на вашем устройстве. Они не отправляются на наш сервер.",
      ],
    },
    {
      title: "Запросы к серверу",
      paragraphs: [
        "Каталог загружается с нашего собственного сервера у хостинг-провайдера. Запрос содержит только то, что вы хотите увидеть, например текст поиска, выбранные языки и фильтры.",
        "Хостинг-провайдер обрабатывает ваш IP-адрес и технические журналы запросов. Они хранятся ограниченное время для диагностики и защиты от злоупотреблений. Мы не составляем по ним профилей, не продаём их и никому не передаём.",
      ],
    },
    {
      title: "Обращения в редакцию",
      paragraphs: [
        "Когда вы отправляете обращение через форму обратной связи (предложение канала, просьбу убрать канал или другой вопрос), мы сохраняем его текст, ссылку и контакт, если вы его указали, вместе с необратимым отпечатком вашего IP-адреса вместо самого адреса. Его видит только редакция и только для того, чтобы рассмотреть обращение и ответить.",
      ],
    },
    {
      title: "Проигрыватель YouTube и Google",
      paragraphs: [
        "Когда вы открываете видео, проигрыватель загружается с YouTube. YouTube может собирать сведения о просмотре, сохранять файлы cookie или похожие технологии и показывать рекламу в соответствии с Политикой конфиденциальности Google. Приложение не управляет этими данными и не получает их.",
      ],
      link: { to: "googlePrivacy", label: "Политика конфиденциальности Google" },
    },
    {
      title: "Как удалить данные",
      paragraphs: [
        "Историю просмотров и все локальные данные можно удалить в разделе «Настройки» → «Данные». Кроме обращений, которые вы нам отправляете, на нашем сервере нет персональных данных. Чтобы удалить обращение, попросите об этом через ту же форму.",
      ],
    },
    {
      title: "Изменения",
      paragraphs: ["Если эти положения изменятся, приложение покажет новую редакцию и снова попросит вашего согласия."],
    },
  ],
};

/** The legal text in an interface language; Ukrainian for any but Russian and English. */
export function legalTextFor(language: string): LegalText {
  if (language === "ru") return ru;
  if (language === "en") return en;
  return uk;
}
