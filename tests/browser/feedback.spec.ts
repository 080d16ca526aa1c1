// The feedback and channel-request dialog of the whole application: the
// exact POST it sends to a fixture catalogue API on loopback and the text of
// every answer; and the demo catalogue, which sends nothing.
import type { Page } from "@playwright/test";
import { FEEDBACK_TRIGGERS } from "../fixtures/catalogue-api/server";
import { expect, openApp, test } from "./catalogueHarness";

const SETTINGS = { uiLanguage: "en", contentLanguages: ["uk"] };
const posts = (api: { requests: readonly { method: string; rawBody?: string }[] }) =>
  api.requests.filter((request) => request.method === "POST").map((request) => request.rawBody);

const dialog = (page: Page) => page.getByRole("dialog", { name: "Feedback" });
const link = (page: Page) => dialog(page).getByRole("textbox", { name: /^YouTube channel link/ });
const comment = (page: Page) => dialog(page).getByRole("textbox", { name: /^Comment/ });
const contact = (page: Page) => dialog(page).getByRole("textbox", { name: /^How to reach you/ });
const send = (page: Page) => dialog(page).getByRole("button", { name: "Send" });

async function openOther(page: Page, text: string) {
  await page.getByRole("button", { name: "Suggest a channel" }).click();
  await dialog(page).getByRole("radio", { name: "Another question or suggestion" }).check();
  await comment(page).fill(text);
}

test.describe("requests", () => {
  test("a channel suggestion sends the trimmed fields in order with the interface language, and thanks", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/channels", { settings: SETTINGS });
    const opener = page.getByRole("button", { name: "Suggest a channel" });
    await opener.click();
    await expect(dialog(page)).toBeVisible();
    await expect(link(page)).toBeFocused();
    await expect(dialog(page).getByRole("radio", { name: "Suggest a channel" })).toBeChecked();
    await link(page).fill("  https://www.youtube.com/@newchurch  ");
    await comment(page).fill("  Служіння в Києві \n");
    await contact(page).fill(" me@example.test ");
    await send(page).click();
    await expect(dialog(page).getByRole("heading", { name: "Thank you! Your message has been sent" })).toBeVisible();
    await expect(dialog(page).getByText("The editors will review the channel and add it to the catalogue if it fits.")).toBeVisible();
    expect(posts(catalogueApi)).toEqual(['{"kind":"add","url":"https://www.youtube.com/@newchurch","comment":"Служіння в Києві","contact":"me@example.test","language":"en"}']);
    const request = catalogueApi.requests.find((entry) => entry.method === "POST")!;
    expect([request.url, request.headers["content-type"], request.headers.accept]).toEqual(["/v1/requests", "application/json", "application/json"]);
    await dialog(page).getByRole("button", { name: "Close" }).last().click();
    await expect(dialog(page)).toBeHidden();
    await expect(opener).toBeFocused();
  });

  test("the owner's request starts with kind remove and the channel's link", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/channels/ch-2", { settings: { ...SETTINGS, uiLanguage: "ru" } });
    await page.getByRole("button", { name: "Попросить убрать" }).click();
    const shown = page.getByRole("dialog");
    await expect(shown).toBeVisible();
    await expect(shown.getByRole("radio").nth(1)).toBeChecked();
    const url = catalogueApi.data.channels[1]!.url;
    await expect(shown.locator("input[type=url]")).toHaveValue(url);
    await shown.locator("input[type=url]").press("Enter");
    await expect(shown.getByRole("heading", { level: 3 })).toBeVisible();
    expect(posts(catalogueApi)).toEqual([`{"kind":"remove","url":"${url}","comment":"","contact":"","language":"ru"}`]);
  });

  test("another question needs no link, and sends its comment", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/channels", { settings: SETTINGS });
    await openOther(page, "ab");
    await send(page).click();
    await expect(dialog(page).getByText("Write a few words")).toBeVisible();
    expect(posts(catalogueApi)).toEqual([]);
    await comment(page).fill("abc");
    await expect(dialog(page).getByText("Write a few words")).toBeHidden();
    await send(page).click();
    await expect(dialog(page).getByText("The editors will review the channel and add it to the catalogue if it fits.")).toBeVisible();
    expect(posts(catalogueApi)).toEqual(['{"kind":"other","url":"","comment":"abc","contact":"","language":"en"}']);
  });

  test("a suggestion without a valid link sends nothing", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/channels", { settings: SETTINGS });
    await page.getByRole("button", { name: "Suggest a channel" }).click();
    await link(page).fill("https://youtu.be/abc");
    await link(page).press("Enter");
    await expect(link(page)).toHaveAttribute("aria-invalid", "true");
    await expect(dialog(page).getByText(/Paste a link to the channel/)).toBeVisible();
    expect(posts(catalogueApi)).toEqual([]);
  });

  test("a double press sends once, and the button says it is sending", async ({ page, catalogueApi }) => {
    catalogueApi.fault({ path: "/v1/requests", fault: { kind: "slow", ms: 1500 } });
    await openApp(page, catalogueApi, "/channels", { settings: SETTINGS });
    await openOther(page, "Twice?");
    await send(page).dblclick();
    await contact(page).press("Enter");
    await expect(dialog(page).getByRole("button", { name: "Sending…" })).toBeDisabled();
    await expect(dialog(page).getByRole("heading", { name: "Thank you! Your message has been sent" })).toBeVisible();
    expect(posts(catalogueApi)).toHaveLength(1);
  });

  test("a dialog closed while sending never shows that request's outcome", async ({ page, catalogueApi }) => {
    catalogueApi.fault({ path: "/v1/requests", fault: { kind: "slow", ms: 800 } });
    await openApp(page, catalogueApi, "/channels", { settings: SETTINGS });
    await openOther(page, FEEDBACK_TRIGGERS.tooMany);
    const answered = page.waitForResponse((response) => response.url().endsWith("/v1/requests") && response.request().method() === "POST");
    await send(page).click();
    await page.keyboard.press("Escape");
    await expect(dialog(page)).toBeHidden();
    await page.getByRole("button", { name: "Suggest a channel" }).click();
    await answered;
    // The answer has arrived; give the page a turn to (wrongly) show it.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
    await expect(dialog(page).getByRole("alert")).toHaveCount(0);
    await expect(send(page)).toBeEnabled();
    await expect(comment(page)).toHaveValue("");
  });

  test("no answer within 20 s says the message could not be sent", async ({ page, catalogueApi }) => {
    await page.clock.install();
    catalogueApi.fault({ path: "/v1/requests", fault: { kind: "hang" } });
    await openApp(page, catalogueApi, "/channels", { settings: SETTINGS });
    await openOther(page, "Anyone there?");
    await send(page).click();
    await expect.poll(() => posts(catalogueApi).length).toBe(1);
    await page.clock.runFor(19_000);
    await expect(dialog(page).getByRole("button", { name: "Sending…" })).toBeVisible();
    await page.clock.runFor(1_000);
    await expect(dialog(page).getByRole("alert")).toHaveText("Couldn't send. Check your connection and try again.");
  });
});

test.describe("answers", () => {
  const FAILED = "Couldn't send. Check your connection and try again.";
  const BAD_URL = "We couldn't find this channel on YouTube. Please check the link.";
  const cases = [
    { name: "too many requests", comment: FEEDBACK_TRIGGERS.tooMany, alert: "Too many messages today. Please try again tomorrow." },
    { name: "an invalid channel link", comment: FEEDBACK_TRIGGERS.invalidChannelUrl, alert: BAD_URL },
    { name: "a channel not found", comment: FEEDBACK_TRIGGERS.channelNotFound, alert: BAD_URL },
    { name: "a server error", comment: FEEDBACK_TRIGGERS.serverError, alert: FAILED },
    { name: "a success without a result", comment: FEEDBACK_TRIGGERS.noResult, alert: FAILED },
    { name: "a success that is not JSON", comment: FEEDBACK_TRIGGERS.notJson, alert: FAILED },
    { name: "a dropped connection", comment: "drop", alert: FAILED },
  ];
  for (const { name, comment: text, alert } of cases) {
    test(`${name}: says so, keeps the fields, and a second press sends again`, async ({ page, catalogueApi }) => {
      // The browser may retry a dropped request by itself, so every attempt drops.
      if (text === "drop") catalogueApi.fault({ path: "/v1/requests", fault: { kind: "drop" } });
      await openApp(page, catalogueApi, "/channels", { settings: SETTINGS });
      await openOther(page, text);
      await contact(page).fill("me");
      await send(page).click();
      await expect(dialog(page).getByRole("alert")).toHaveText(alert);
      await expect(page.locator("body")).not.toContainText(/Daily limit|Not a channel link|No such channel|Database unavailable/);
      await expect(comment(page)).toHaveValue(text);
      await expect(contact(page)).toHaveValue("me");
      const before = posts(catalogueApi).length;
      await send(page).click();
      await expect.poll(() => posts(catalogueApi).length).toBeGreaterThan(before);
    });
  }

  test("exists: says the channel is in the app already, whatever the kind", async ({ page, catalogueApi }) => {
    await openApp(page, catalogueApi, "/channels", { settings: SETTINGS });
    await page.getByRole("button", { name: "Suggest a channel" }).click();
    await link(page).fill(catalogueApi.data.channels[0]!.url);
    await send(page).click();
    await expect(dialog(page).getByRole("heading", { name: "This channel is already in the app" })).toBeVisible();
    await dialog(page).getByRole("button", { name: "Close" }).last().click();
    await openOther(page, FEEDBACK_TRIGGERS.exists);
    await send(page).click();
    await expect(dialog(page).getByRole("heading", { name: "This channel is already in the app" })).toBeVisible();
    await expect(dialog(page).getByText("You can find it under “Channels”.")).toBeVisible();
  });
});

test("the demo catalogue refuses without sending anything", async ({ page }) => {
  const sent: string[] = [];
  page.on("request", (request) => {
    if (request.method() === "POST") sent.push(request.url());
  });
  await openApp(page, null, "/channels", { settings: SETTINGS });
  await page.getByRole("button", { name: "Suggest a channel" }).click();
  await link(page).fill("@somechurch");
  await send(page).click();
  await expect(dialog(page).getByRole("alert")).toHaveText("Messages are not sent in demo mode.");
  expect(sent).toEqual([]);
});

test("keeps the keyboard inside the dialog and the page behind out of reach until it closes", async ({ page }) => {
  await openApp(page, null, "/channels", { settings: SETTINGS });
  const opener = page.getByRole("button", { name: "Suggest a channel" });
  await opener.click();
  await expect(link(page)).toBeFocused();
  const focusInDialog = () => page.evaluate(() => document.querySelector('[role="dialog"]')!.contains(document.activeElement));
  // Round the dialog's controls both ways, more than once.
  for (const key of ["Tab", "Shift+Tab"]) {
    for (let step = 0; step < 24; step++) {
      await page.keyboard.press(key);
      expect(await focusInDialog(), `${key} × ${step + 1}`).toBe(true);
    }
  }
  // Nothing behind takes the focus, the sidebar's legal link included.
  const legal = page.getByRole("link", { name: "Privacy and terms" });
  await legal.evaluate((element: HTMLElement) => element.focus());
  expect(await focusInDialog()).toBe(true);
  await page.keyboard.press("Enter");
  expect(await page.evaluate(() => location.hash)).toBe("#/channels");
  await expect(dialog(page)).toBeVisible();

  await page.keyboard.press("Escape");
  await expect(dialog(page)).toBeHidden();
  await expect(opener).toBeFocused();
  await legal.focus();
  await expect(legal).toBeFocused();
});
